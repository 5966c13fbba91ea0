/*
 * Parses play scripts and plays them against a running game, one frame at a time. parseScript
 * turns lines into commands through Args and parseCommand and stops at the first error.
 * ScriptPlayer::start takes the list; each advance then works off queued beats up to one frame,
 * and when the queue is empty it begins the next command, which queues beats or acts at once.
 * Images named in a script are looked up when their command begins, so they are found in the scene
 * as it is then. A failure during play is left in result_ with its script line.
 */
#include "script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "scene_query.h"

namespace eng {

namespace {

// Turns the seconds of a wait into frames. It has to agree with Runtime::kFrame, or a second in a
// script is no longer a second of game time.
constexpr double kFramesPerSecond = 60;
constexpr float kScrubReach = 10;
constexpr int kDefaultDragMoves = 30;
// Bounds that keep a typing slip from running for hours: an hour of game time in one wait, ten
// thousand moves (almost three minutes) in one drag, points within a million points of the screen.
constexpr double kMaxWait = 3600;
constexpr int kMaxMoves = 10000;
constexpr double kMaxCoordinate = 1e6;
// How much of a bad word an error line repeats.
constexpr size_t kExcerptBytes = 40;

// The whole word has to be used up, so "1.5s" fails, and so do "inf", "nan" and the overflowing
// "1e999". strtod also reads hexadecimal, so "0x10" is 16. A refused word may still have changed
// out.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Base 10 only: "0x10" and "2.5" are refused. A long can be wider than an int, hence the range
// test before the cast. Unlike in toNumber, out keeps its value on failure.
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
    // Keeps a reference to the caller's error, which already holds the line number; only the
    // reason is filled in here. The ScriptError must outlive this object.
    Args(std::vector<std::string> words, ScriptError& error) : words_(std::move(words)), error_(error) {}
    bool more() const { return next_ < words_.size(); }
    bool point(ScriptPoint& p, const char* what) {
        if (!more()) return fail(std::string("missing ") + what + " (X Y or @IMAGE)");
        const std::string& w = words_[next_];
        // Looking at the first character relies on words that are not empty, which is what
        // splitting on whitespace gives.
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
        if (!toNumber(words_[next_], v)) return fail("bad number '" + scriptExcerpt(words_[next_]) + "'");
        ++next_;
        return true;
    }
    bool integer(int& v, const char* what) {
        if (!more()) return fail(std::string("missing ") + what);
        if (!toInt(words_[next_], v)) return fail("bad number '" + scriptExcerpt(words_[next_]) + "'");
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
        if (more()) return fail("unexpected '" + scriptExcerpt(words_[next_]) + "'");
        return true;
    }
    // Returns false so that a caller can record the reason and give up in one statement.
    bool fail(std::string reason) {
        error_.reason = std::move(reason);
        return false;
    }

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
    ScriptError& error_;
};

// The && chains read the arguments in script order, and end() comes last so that a surplus word is
// an error. The number of points set here is what ScriptPlayer::begin relies on when it indexes
// them.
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
        // "moves" has to state its count, while "drag" may leave it out: "drag 0 0 300 0" makes 30
        // moves.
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
    if (name == "shot") {
        if (!a.word(c.text, "shot name") || !a.end()) return false;
        // The picture goes into the shots folder and nowhere else.
        if (c.text.find_first_of("/\\") != std::string::npos)
            return a.fail("shot name '" + scriptExcerpt(c.text) + "' must be a plain file name, without folders");
        return true;
    }
    if (name == "expect-scene") return a.word(c.text, "scene class") && a.end();
    return a.fail("unknown command '" + scriptExcerpt(name) + "'");
}

// "host TEXT": the rest of the line, '#' included, is the message exactly as the host would send it.
bool hostCommand(const std::string& raw, int lineNo, std::vector<ScriptCommand>& out) {
    const char* blanks = " \t";
    size_t word = raw.find_first_not_of(blanks);
    if (word == std::string::npos || raw.compare(word, 4, "host") != 0) return false;
    size_t after = word + 4;
    // The word must end here: "hostile" is not a host line and goes on to parseCommand, which
    // reports it as unknown.
    if (after < raw.size() && raw[after] != ' ' && raw[after] != '\t') return false;
    ScriptCommand c;
    c.line = lineNo;
    c.name = "host";
    // Blanks between the word and the message are dropped, those after it are kept. A bare "host"
    // sends an empty text.
    size_t text = raw.find_first_not_of(blanks, after);
    if (text != std::string::npos) c.text = raw.substr(text);
    out.push_back(std::move(c));
    return true;
}

}  // namespace

// Makes a script's word fit for a one-line error message: long words are shortened and control
// characters are written out as \x codes, so they cannot break the line.
std::string scriptExcerpt(const std::string& word) {
    size_t end = word.size();
    bool cut = end > kExcerptBytes;
    if (cut) {
        // Steps back while the first byte left out continues a UTF-8 character. If a three-byte
        // character starts at byte 39, byte 40 is a continuation, so end becomes 39 and the
        // character is dropped whole.
        end = kExcerptBytes;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;  // whole characters
    }
    std::string out;
    auto escape = [&out](unsigned char ch) {
        // Room for the backslash, the x, two digits and the terminating NUL.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", ch);
        out += hex;
    };
    for (size_t i = 0; i < end; ++i) {
        auto ch = static_cast<unsigned char>(word[i]);
        auto next = i + 1 < end ? static_cast<unsigned char>(word[i + 1]) : 0;
        if (ch < 0x20 || ch == 0x7F) {
            escape(ch);
        } else if (ch == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F, control characters too
            escape(ch);
            escape(next);
            ++i;
        } else {
            out += char(ch);
        }
    }
    if (cut) out += "...";
    return out;
}

// Replaces text with the file's contents; an empty file is accepted. When reading fails halfway,
// text may hold the part read so far, so only the return value tells whether it is usable.
bool readScript(const std::string& path, std::string& text, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "cannot read the script " + path + ": " + why;
        return false;
    };
    // Without blocking, so that a FIFO nobody writes to is refused instead of waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::strerror(errno));
    struct stat st{};
    // Asks about the open descriptor rather than the path, so the file examined is the one that is
    // read.
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular || st.st_size > off_t(kMaxScriptBytes)) {
        ::close(fd);
        return refuse(regular ? "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB"
                              : "not a regular file");
    }
    text.clear();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept because close may overwrite errno before the message is made.
            int e = errno;
            ::close(fd);
            return refuse(std::strerror(e));
        }
        if (n == 0) break;
        text.append(buf, size_t(n));
        // A file that grows while it is read is held to the same bound.
        if (text.size() > kMaxScriptBytes) {
            ::close(fd);
            return refuse("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
        }
    }
    ::close(fd);
    return true;
}

// Adds to out without clearing it, and on failure leaves the commands parsed so far in it.
// error.line is set for each line read, good ones too, so the return value is the sign of failure,
// not the line number.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        error.line = lineNo;
        if (raw.size() > kMaxScriptLine) {
            error.reason = "line longer than " + std::to_string(kMaxScriptLine) + " characters";
            return false;
        }
        // A NUL would end the text early wherever it is handed on as a C string.
        if (raw.find('\0') != std::string::npos) {
            error.reason = "NUL character in the line";
            return false;
        }
        // Has to come before the '#' is cut off and the words are split, as both would damage a
        // message.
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
    // (origin top-left) and maps them back through the same fit.
    Director& d = director();
    d.queueTouch(phase, d.designToView(p));
}

// Coordinates written in the script are passed on unchecked, even beyond the picture's edge; only
// an image's centre has to lie inside, the edges included.
bool ScriptPlayer::resolve(const ScriptCommand& c, const ScriptPoint& p, Vec2& out) {
    if (p.image.empty()) {
        out = p.at;
        return true;
    }
    Node* n = topmostVisibleByImage(director().runningScene(), p.image);
    if (!n) {
        result_ = {2, ScriptError{c.line, "no visible node draws " + scriptExcerpt(p.image)}.message()};
        return false;
    }
    // A finger touches only what is on the screen: the node's centre must lie in the picture.
    Vec2 centre = n->worldBox().center();
    Size design = director().designSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > design.w || centre.y > design.h) {
        char at[64];
        std::snprintf(at, sizeof at, " (%g, %g)", double(centre.x), double(centre.y));
        std::string reason = scriptExcerpt(p.image) + " is outside the picture, at" + at;
        result_ = {2, ScriptError{c.line, reason}.message()};
        return false;
    }
    out = centre;
    return true;
}

// If start refuses the script, done_ is already set, the first advance returns false and the
// refusal is what comes back.
ScriptResult ScriptPlayer::play(const std::vector<ScriptCommand>& commands) {
    start(commands);
    while (advance()) {
    }
    return result_;
}

// Resets all the state of an earlier play, so a player can be used again. Host lines are checked
// here, before the first frame, so a script without a receiver is refused whole instead of
// stopping halfway. The receiver therefore has to be set before this call.
void ScriptPlayer::start(std::vector<ScriptCommand> commands) {
    commands_ = std::move(commands);
    next_ = 0;
    beats_.clear();
    result_ = {};
    note_.clear();
    done_ = false;
    int skippedShots = 0;
    for (const auto& c : commands_) {
        if (c.name == "shot" && shotsDir_.empty())
            ++skippedShots;
        else if (c.name == "host" && !hostReceiver_)
            result_ = {2, ScriptError{c.line, "host messages have no receiver here"}.message()};
        if (result_.status != 0) {
            done_ = true;
            return;
        }
    }
    // Without a shots folder the play is the same, only without its pictures.
    if (skippedShots > 0)
        note_ = "no --shots DIR: " + std::to_string(skippedShots) +
                       (skippedShots == 1 ? " shot line is skipped" : " shot lines are skipped");
}

// Returns true after exactly one frame with the game still running, and false once play is over,
// also when the last frame itself ended the game. Input queued ahead of a frame is delivered in
// the same call, before that frame. Commands that queue nothing run on without a frame between
// them, so "set", "dump" and the first half of a "tap" share one call.
bool ScriptPlayer::advance() {
    while (!done_) {
        if (!beats_.empty()) {
            // Copied, because pop_front destroys the queued beat.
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
            // Lines after "quit" are not played, and result_ stays as it was.
            director().end();
            break;
        }
        if (!begin(c)) break;
    }
    done_ = true;
    // The game may have ended in the middle of a command, with beats still waiting.
    beats_.clear();
    return false;
}

// Called only when the queue is empty, so commands that act at once do so after all earlier input
// has been played. False means that result_ holds the failure and play stops.
bool ScriptPlayer::begin(const ScriptCommand& c) {
    using Phase = Director::TouchPhase;
    // All points are resolved before anything is queued, so a drag whose end image is missing does
    // not leave a finger down. The positions are fixed from here on: an image that moves during
    // the drag is not followed.
    std::vector<Vec2> pts(c.points.size());
    for (size_t i = 0; i < pts.size(); ++i)
        if (!resolve(c, c.points[i], pts[i])) return false;

    if (c.name == "wait") {
        // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6) is one, and 0.008 s (0.48)
        // is none.
        long n = std::lround(c.seconds * kFramesPerSecond);
        for (long i = 0; i < n; ++i) queueFrame();
    } else if (c.name == "tap") {
        // Press and release go to separate frames, so the game gets one update with the finger
        // down.
        queueTouch(Phase::Began, pts[0]);
        queueFrame();
        queueTouch(Phase::Ended, pts[0]);
        queueFrame();
    } else if (c.name == "down" || c.name == "move" || c.name == "up") {
        queueTouch(c.name == "down" ? Phase::Began : c.name == "move" ? Phase::Moved : Phase::Ended, pts[0]);
        queueFrame();
    } else if (c.name == "drag" || c.name == "moves") {
        // "moves" sends neither press nor release, so it can carry on a touch that a "down" line
        // began and an "up" line will end.
        bool drag = c.name == "drag";
        if (drag) {
            queueTouch(Phase::Began, pts[0]);
            queueFrame();
        }
        for (int i = 1; i <= c.count; ++i) {
            // Starts at i = 1 because the start point itself is not a move. From x 0 to 300 in 30
            // moves the first lands on 10 and the last, at 30/30, exactly on the end point.
            queueTouch(Phase::Moved, pts[0] + (pts[1] - pts[0]) * (float(i) / float(c.count)));
            queueFrame();
        }
        if (drag) {
            queueTouch(Phase::Ended, pts[1]);
            queueFrame();
        }
    } else if (c.name == "scrub") {
        for (int i = 0; i < c.count; ++i) {
            // Swings from side to side at the same height, left first: around x = 100 three moves
            // go to 90, 110 and 90. The finger must already be down, as no press is sent.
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
        // No test for a missing receiver is needed, since start has refused such a script.
        hostReceiver_(c.text);
    } else if (c.name == "set") {
        store().setInt(c.text, c.value);
    } else if (c.name == "shot") {
        // Counts as success; start has already put the number of skipped shots in note_.
        if (shotsDir_.empty()) return true;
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
            std::string reason = "expected scene " + scriptExcerpt(c.text) + ", running " + running;
            // Status 1 is kept for this mismatch; the other failures of the player give 2, so a
            // caller can tell an unmet expectation from a script that could not be played.
            result_ = {1, ScriptError{c.line, reason}.message()};
            return false;
        }
    }
    return true;
}

}  // namespace eng
