#include "script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "scene_query.h"

namespace eng {

namespace {

constexpr double kFramesPerSecond = 60;
constexpr float kScrubReach = 10;
constexpr int kDefaultDragMoves = 30;
// Bounds that keep a typing slip from running for hours: an hour of game time in one wait, ten
// thousand moves (almost three minutes) in one drag, points within a million points of the screen.
constexpr double kMaxWait = 3600;
constexpr int kMaxMoves = 10000;
constexpr double kMaxCoordinate = 1e6;

bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads the command's arguments left to right; the first problem is kept as the error.
class Args {
public:
    Args(std::vector<std::string> words, ScriptError& error) : words_(std::move(words)), error_(error) {}
    bool more() const { return next_ < words_.size(); }
    bool point(ScriptPoint& p, const char* what) {
        if (!more()) return fail(std::string("missing ") + what + " (X Y or @IMAGE)");
        const std::string& w = words_[next_];
        if (w[0] == '@') {
            if (w.size() == 1) return fail("'@' needs an image name");
            p.image = w.substr(1);
            ++next_;
            return true;
        }
        double x, y;
        if (!number(x, what)) return false;
        if (!more()) return fail(std::string("missing ") + what + " (X Y or @IMAGE)");
        if (!number(y, what)) return false;
        if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
            return fail(std::string(what) + " beyond 1000000 points");
        p.at = {float(x), float(y)};
        return true;
    }
    bool number(double& v, const char* what) {
        if (!more()) return fail(std::string("missing ") + what);
        if (!toNumber(words_[next_], v)) return fail("bad number '" + words_[next_] + "'");
        ++next_;
        return true;
    }
    bool integer(int& v, const char* what) {
        if (!more()) return fail(std::string("missing ") + what);
        if (!toInt(words_[next_], v)) return fail("bad number '" + words_[next_] + "'");
        ++next_;
        return true;
    }
    bool count(int& v, const char* what) {
        if (!integer(v, what)) return false;
        if (v < 1) return fail(std::string(what) + " must be at least 1");
        if (v > kMaxMoves) return fail(std::string(what) + " must be at most " + std::to_string(kMaxMoves));
        return true;
    }
    bool word(std::string& v, const char* what) {
        if (!more()) return fail(std::string("missing ") + what);
        v = words_[next_++];
        return true;
    }
    bool end() {
        if (more()) return fail("unexpected '" + words_[next_] + "'");
        return true;
    }
    bool fail(std::string reason) {
        error_.reason = std::move(reason);
        return false;
    }

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
    ScriptError& error_;
};

bool parseCommand(const std::string& name, Args& a, ScriptCommand& c) {
    c.name = name;
    if (name == "wait") {
        if (!a.number(c.seconds, "seconds")) return false;
        if (c.seconds < 0) return a.fail("wait needs a time of 0 or more seconds");
        if (c.seconds > kMaxWait) return a.fail("wait is limited to 3600 seconds");
        return a.end();
    }
    if (name == "tap" || name == "down" || name == "move" || name == "up") {
        c.points.resize(1);
        return a.point(c.points[0], "point") && a.end();
    }
    if (name == "drag" || name == "moves") {
        c.points.resize(2);
        if (!a.point(c.points[0], "start point") || !a.point(c.points[1], "end point")) return false;
        c.count = kDefaultDragMoves;
        if (name == "moves" || a.more()) {
            if (!a.count(c.count, "number of moves")) return false;
        }
        return a.end();
    }
    if (name == "scrub") {
        c.points.resize(1);
        return a.point(c.points[0], "point") && a.count(c.count, "number of moves") && a.end();
    }
    if (name == "back" || name == "background" || name == "foreground" || name == "dump" || name == "quit")
        return a.end();
    if (name == "set") return a.word(c.text, "key") && a.integer(c.value, "integer value") && a.end();
    if (name == "shot") return a.word(c.text, "shot name") && a.end();
    if (name == "expect-scene") return a.word(c.text, "scene class") && a.end();
    return a.fail("unknown command '" + name + "'");
}

// "host TEXT": the rest of the line, '#' included, is the message exactly as the host would send it.
bool hostCommand(const std::string& raw, int lineNo, std::vector<ScriptCommand>& out) {
    const char* blanks = " \t";
    size_t word = raw.find_first_not_of(blanks);
    if (word == std::string::npos || raw.compare(word, 4, "host") != 0) return false;
    size_t after = word + 4;
    if (after < raw.size() && raw[after] != ' ' && raw[after] != '\t') return false;
    ScriptCommand c;
    c.line = lineNo;
    c.name = "host";
    size_t text = raw.find_first_not_of(blanks, after);
    if (text != std::string::npos) c.text = raw.substr(text);
    out.push_back(std::move(c));
    return true;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (hostCommand(raw, lineNo, out)) continue;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        std::string name = w.front();
        w.erase(w.begin());
        ScriptCommand c;
        c.line = lineNo;
        error.line = lineNo;
        Args args(std::move(w), error);
        if (!parseCommand(name, args, c)) return false;
        out.push_back(std::move(c));
    }
    return true;
}

ScriptPlayer::ScriptPlayer(ScriptTarget& target, std::string shotsDir)
    : target_(target), shotsDir_(std::move(shotsDir)) {}

bool ScriptPlayer::over() const { return target_.stopped() || director().ended(); }

void ScriptPlayer::touch(Director::TouchPhase phase, Vec2 p) {
    // Script points are design points (origin bottom-left); the director takes view pixels
    // (origin top-left) and maps them back with the exact-fit stretch.
    Director& d = director();
    Size design = d.designSize(), view = d.viewSize();
    d.queueTouch(phase, {p.x * view.w / design.w, (design.h - p.y) * view.h / design.h});
}

bool ScriptPlayer::resolve(const ScriptCommand& c, const ScriptPoint& p, Vec2& out) {
    if (p.image.empty()) {
        out = p.at;
        return true;
    }
    Node* n = topmostVisibleByImage(director().runningScene(), p.image);
    if (!n) {
        result_ = {2, ScriptError{c.line, "no visible node draws " + p.image}.message()};
        return false;
    }
    out = n->worldBox().center();
    return true;
}

ScriptResult ScriptPlayer::play(const std::vector<ScriptCommand>& commands) {
    start(commands);
    while (advance()) {
    }
    return result_;
}

void ScriptPlayer::start(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    beats_.clear();
    result_ = {};
    done_ = false;
    for (const auto& c : commands_) {
        if (c.name == "shot" && shotsDir_.empty())
            result_ = {2, ScriptError{c.line, "shot needs --shots DIR"}.message()};
        else if (c.name == "host" && !hostReceiver_)
            result_ = {2, ScriptError{c.line, "host messages have no receiver here"}.message()};
        if (result_.status != 0) {
            done_ = true;
            return;
        }
    }
}

bool ScriptPlayer::advance() {
    while (!done_) {
        if (!beats_.empty()) {
            Beat b = beats_.front();
            beats_.pop_front();
            if (b.kind == Beat::Touch) {
                touch(b.phase, b.at);
            } else if (b.kind == Beat::Back) {
                director().queueBackKey();
            } else {
                target_.frame();
                if (over()) break;
                return true;
            }
            continue;
        }
        if (over() || next_ >= commands_.size()) break;
        const ScriptCommand& c = commands_[next_++];
        if (c.name == "quit") {
            director().end();
            break;
        }
        if (!begin(c)) break;
    }
    done_ = true;
    beats_.clear();
    return false;
}

bool ScriptPlayer::begin(const ScriptCommand& c) {
    using Phase = Director::TouchPhase;
    std::vector<Vec2> pts(c.points.size());
    for (size_t i = 0; i < pts.size(); ++i)
        if (!resolve(c, c.points[i], pts[i])) return false;

    if (c.name == "wait") {
        long n = std::lround(c.seconds * kFramesPerSecond);
        for (long i = 0; i < n; ++i) queueFrame();
    } else if (c.name == "tap") {
        queueTouch(Phase::Began, pts[0]);
        queueFrame();
        queueTouch(Phase::Ended, pts[0]);
        queueFrame();
    } else if (c.name == "down" || c.name == "move" || c.name == "up") {
        queueTouch(c.name == "down" ? Phase::Began : c.name == "move" ? Phase::Moved : Phase::Ended, pts[0]);
        queueFrame();
    } else if (c.name == "drag" || c.name == "moves") {
        bool drag = c.name == "drag";
        if (drag) {
            queueTouch(Phase::Began, pts[0]);
            queueFrame();
        }
        for (int i = 1; i <= c.count; ++i) {
            queueTouch(Phase::Moved, pts[0] + (pts[1] - pts[0]) * (float(i) / float(c.count)));
            queueFrame();
        }
        if (drag) {
            queueTouch(Phase::Ended, pts[1]);
            queueFrame();
        }
    } else if (c.name == "scrub") {
        for (int i = 0; i < c.count; ++i) {
            queueTouch(Phase::Moved, pts[0] + Vec2{i % 2 == 0 ? -kScrubReach : kScrubReach, 0});
            queueFrame();
        }
    } else if (c.name == "back") {
        beats_.push_back({Beat::Back, Phase::Began, {}});
        queueFrame();
    } else if (c.name == "background") {
        target_.background();
    } else if (c.name == "foreground") {
        target_.foreground();
    } else if (c.name == "host") {
        hostReceiver_(c.text);
    } else if (c.name == "set") {
        store().setInt(c.text, c.value);
    } else if (c.name == "shot") {
        std::error_code ec;
        std::filesystem::create_directories(shotsDir_, ec);
        std::string error;
        if (!target_.shot(shotsDir_ + "/" + c.text + ".png", error)) {
            result_ = {2, ScriptError{c.line, error}.message()};
            return false;
        }
    } else if (c.name == "dump") {
        recorder().add("dump", {{"nodes", dumpNodes(director().runningScene())}});
    } else if (c.name == "expect-scene") {
        Layer* layer = director().runningLayer();
        std::string running = layer ? layer->name() : "no scene";
        if (running != c.text) {
            result_ = {1, ScriptError{c.line, "expected scene " + c.text + ", running " + running}.message()};
            return false;
        }
    }
    return true;
}

}  // namespace eng
