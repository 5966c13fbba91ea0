#include "store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "log.h"
#include "recorder.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr const char* kTempMark = ".tmp-";
constexpr size_t kMaxFileSize = size_t(16) << 20;  // far beyond any store, far below any memory limit

// The longest text the file can give one entry: the indent, the key in quotes with every byte
// escaped (a control character is written as \u00XX), ": ", the longest number
// ("-3.4028234663852886e+38", or an int's 11 characters) and ",\n".
constexpr size_t kMaxEntryText = 2 + 2 + 6 * Store::kMaxKeyBytes + 2 + 24 + 2;
// So a store of the most keys, each of the longest key, is still read by the next start ("{\n",
// "}\n").
static_assert(4 + Store::kMaxKeys * kMaxEntryText <= kMaxFileSize);

// The file a path names, through any symbolic links (a link is written through, not replaced). A
// link that points nowhere yet names the file to create; a loop of links stays as it is.
std::string resolveLinks(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Continuation bytes after the lead: 1 for 110xxxxx, 2 for 1110xxxx, 3 for 11110xxx.
        size_t n = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
        if (n == 0 || s.size() - i <= n) return false;  // a stray continuation byte, or cut short
        char32_t c = lead & (0x3F >> n);
        for (size_t k = 1; k <= n; ++k) {
            auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont >> 6) != 0x2) return false;
            c = (c << 6) | (cont & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// The lock file of the store at path (file: path through its links). Beside the file itself, by
// its canonical path, so that every spelling of it (a link, "." and "..", relative or absolute)
// shares one lock. A path to something a store never writes (a device, a pipe) keeps the lock
// beside the path as given: a link to /dev/null must not make a file in /dev.
std::string lockPathOf(const std::string& path, const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + ".lock";
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(file, ec);
    return (ec || canonical.empty() ? fs::path(file) : canonical).string() + ".lock";
}

float clampToFloat(double d) { return static_cast<float>(std::clamp(d, double(-FLT_MAX), double(FLT_MAX))); }

int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A float read as an int: rounded toward zero like a cast, but clamped first (the cast itself is
// undefined outside int's range).
int floatToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.f) return INT_MAX;
    if (f <= -2147483648.f) return INT_MIN;
    return static_cast<int>(f);
}

nlohmann::json toJson(const Store::Value& v) {
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return static_cast<double>(clampToFloat(*f));
    return std::get<bool>(v);
}

bool writeAll(int fd, const std::string& s) {
    const char* p = s.data();
    size_t left = s.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Reads the store file's text: one JSON object whose values are numbers or true/false. A value of
// any other kind (text, null, a list, an object) is still skipped over correctly, so that one bad
// value costs only its own key; numbers of any size are read (and clamped later) instead of failing
// the whole file. The scan never recurses, so no nesting depth can exhaust the stack.
class StoreText {
public:
    enum class Kind { Int, Float, Bool, Other };
    struct Entry {
        std::string key;
        Kind kind = Kind::Other;
        long long i = 0;
        bool iOverflow = false;  // the integer did not fit 64 bits (i holds the nearest limit)
        double d = 0;
        bool b = false;
        bool badKey = false;  // key holds the name as written, for the log line
        std::string raw;      // the value as written, for log lines
        bool stray = false;   // text that is neither key nor value, at byte offset `at`
        size_t at = 0;
    };

    explicit StoreText(const std::string& text) : s_(text) {}

    // False when the text is not a JSON object; out then holds the whole entries before the damage.
    // A value that is not JSON (NaN, 0x10, +1) or stray text where a key belongs (a comment, a comma
    // with no key after it) costs only itself: reading resumes at the next key of the object, and the
    // flaw is given as an entry of kind Other (a key) or as a stray entry (no key).
    bool read(std::vector<Entry>& out) {
        literal("\xEF\xBB\xBF");  // a UTF-8 byte-order mark, as some editors write
        space();
        if (!eat('{')) return false;
        space();
        if (eat('}')) return end();
        for (;;) {
            Entry e;
            size_t keyStart = p_;
            if (!at('"')) {
                // Stray text where a key belongs.
                Entry stray;
                stray.stray = true;
                stray.at = p_;
                if (!resume()) return false;
                stray.raw = excerpt(keyStart, p_);
                out.push_back(std::move(stray));
                if (eat('}')) return end();
                continue;
            }
            if (!skipString()) return false;
            std::string rawKey = s_.substr(keyStart, p_ - keyStart);
            auto key = nlohmann::json::parse(rawKey, nullptr, false);
            // A key that is not valid text (a bad escape, broken UTF-8) is dropped with its value.
            e.badKey = !key.is_string();
            e.key = e.badKey ? rawKey.substr(0, 40) : key.get<std::string>();
            space();
            if (!eat(':')) return false;
            space();
            size_t valueStart = p_;
            bool ok = value(e);
            // Only a value that something follows is whole: a file cut after "12" may have held 1234.
            if (ok) space();
            if (ok && eat(',')) {
                out.push_back(std::move(e));
                space();
                continue;
            }
            if (ok && eat('}')) {
                out.push_back(std::move(e));
                return end();
            }
            // Not a value, or a value run on into other text (0x10): the key reads as its default if
            // the object goes on after it; a file that simply ends here was cut.
            if (!resume()) return false;
            e.kind = Kind::Other;
            e.raw = excerpt(valueStart, p_);
            out.push_back(std::move(e));
            if (eat('}')) return end();
        }
    }

private:
    bool end() {
        space();
        return p_ == s_.size();
    }
    bool at(char c) const { return p_ < s_.size() && s_[p_] == c; }
    bool eat(char c) {
        if (!at(c)) return false;
        ++p_;
        return true;
    }
    void space() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) ++p_;
    }
    bool literal(const char* word) {
        size_t n = std::strlen(word);
        if (s_.compare(p_, n, word) != 0) return false;
        p_ += n;
        return true;
    }
    bool digits() {
        size_t from = p_;
        while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
        return p_ > from;
    }
    bool skipString() {
        if (!eat('"')) return false;
        while (p_ < s_.size()) {
            char c = s_[p_++];
            if (c == '"') return true;
            if (c == '\\') {
                if (p_ >= s_.size()) return false;
                ++p_;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        return false;
    }
    // A list or an object, with everything inside it, by counting brackets outside of strings.
    bool skipNested() {
        std::string open;  // the brackets still open, innermost last
        while (p_ < s_.size()) {
            char c = s_[p_];
            if (c == '"') {
                if (!skipString()) return false;
                continue;
            }
            ++p_;
            if (c == '[' || c == '{') {
                open.push_back(c);
            } else if (c == ']' || c == '}') {
                if (open.empty() || open.back() != (c == ']' ? '[' : '{')) return false;
                open.pop_back();
                if (open.empty()) return true;
            }
        }
        return false;
    }
    // From inside a flaw, to the next key of the object (true, at its opening quote) or to the
    // object's closing brace (true, at the brace); false when the text ends first. Strings and
    // brackets inside the flaw are skipped whole, so a quote or brace in them does not count.
    bool resume() {
        size_t depth = 0;
        while (p_ < s_.size()) {
            char c = s_[p_];
            if (c == '"') {
                size_t from = p_;
                if (!skipString()) return false;
                if (depth > 0) continue;
                space();
                if (at(':')) {
                    p_ = from;
                    return true;
                }
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) {
                    if (c == '}') return true;
                } else {
                    --depth;
                }
            }
            ++p_;
        }
        return false;
    }
    // The text from..to as a log line shows it: without the comma and spaces before the next key.
    std::string excerpt(size_t from, size_t to) const {
        while (to > from && (s_[to - 1] == ',' || s_[to - 1] == ' ' || s_[to - 1] == '\t' || s_[to - 1] == '\n' ||
                             s_[to - 1] == '\r'))
            --to;
        return s_.substr(from, std::min<size_t>(to - from, 40));
    }
    bool number(Entry& e) {
        size_t from = p_;
        bool integral = true;
        eat('-');
        if (!digits()) return false;
        if (eat('.')) {
            integral = false;
            if (!digits()) return false;
        }
        if (at('e') || at('E')) {
            ++p_;
            integral = false;
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        std::string text = s_.substr(from, p_ - from);
        e.raw = text;
        errno = 0;
        if (integral) {
            e.kind = Kind::Int;
            e.i = std::strtoll(text.c_str(), nullptr, 10);
            e.iOverflow = errno == ERANGE;
        } else {
            e.kind = Kind::Float;
            e.d = std::strtod(text.c_str(), nullptr);  // beyond double's range: +-HUGE_VAL, clamped later
        }
        return true;
    }
    bool value(Entry& e) {
        if (literal("true")) {
            e.kind = Kind::Bool;
            e.b = true;
            return true;
        }
        if (literal("false")) {
            e.kind = Kind::Bool;
            return true;
        }
        size_t from = p_;
        bool ok = true;
        if (at('"')) ok = skipString();
        else if (at('[') || at('{')) ok = skipNested();
        else if (!literal("null")) return number(e);
        e.raw = s_.substr(from, std::min<size_t>(p_ - from, 40));  // enough to recognise it in a log line
        return ok;
    }

    const std::string& s_;
    size_t p_ = 0;
};

}  // namespace

Store::Store(std::string path, Recorder* rec) : path_(std::move(path)), file_(resolveLinks(path_)), rec_(rec) {
    lock();
    load();
}

Store::~Store() {
    flush();
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string Store::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/tidyhouse/store.json";
}

void Store::lock() {
    fs::path target(path_);
    if (!target.has_filename()) return;  // no store file can be written there; the first write says so
    // The lock is a file of its own beside the store: the store file itself is replaced at every write.
    std::error_code ec;
    // The folder of the file the path leads to (the path's own folder when nothing is linked yet).
    if (fs::path(file_).has_parent_path()) fs::create_directories(fs::path(file_).parent_path(), ec);
    std::string lockPath = lockPathOf(path_, file_);
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Without a lock file (the folder cannot be written) the writes fail too and say so.
    if (lockFd_ < 0) return;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    lockBusy_ = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    if (lockBusy_)
        debugLog("store: %s is in use by another running game; this one reads it but will not save", path_.c_str());
}

void Store::load() {
    if (path_.empty()) return;
    fs::path target(file_);
    // Temporary files left by a game killed in the middle of a write: ours now, since we hold the lock.
    if (lockFd_ >= 0) {
        std::error_code ec;
        fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::string prefix = target.filename().string() + kTempMark;
        for (auto& f : fs::directory_iterator(dir, ec))
            if (f.path().filename().string().rfind(prefix, 0) == 0) fs::remove(f.path(), ec);
    }

    // Without blocking (a named pipe would wait for a writer for ever), and only a regular file: a
    // device would read without end.
    int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return;  // no store yet
    struct stat st {};
    // Only a regular file is ever read, moved aside or replaced (one that cannot be opened is
    // unreadable, below).
    bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::stat(file_.c_str(), &st) == 0;
    if (!known) {
        if (fd >= 0) ::close(fd);
        debugLog("store: cannot read %s (%s); starting from defaults", path_.c_str(), std::strerror(errno));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        bool folder = S_ISDIR(st.st_mode);
        debugLog("store: %s is %s, not a store file; starting from defaults", path_.c_str(),
                 folder ? "a folder" : "not a regular file");
        return;
    }
    // A store is a few kilobytes: anything far larger is not one, and is not read into memory.
    std::string text;
    bool readOk = fd >= 0, tooLarge = static_cast<unsigned long long>(st.st_size) > kMaxFileSize;
    char buf[65536];
    while (readOk && !tooLarge) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            readOk = n == 0;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
        tooLarge = text.size() > kMaxFileSize;
    }
    if (fd >= 0) ::close(fd);
    bool parsed = false;
    if (tooLarge) text.clear();
    else if (readOk) readValues(text, parsed);
    if (parsed) return;
    // What could be read before the damage is kept; the file itself is kept aside as it was.
    std::string what = tooLarge ? "larger than " + std::to_string(kMaxFileSize >> 20) + " MB" : "damaged or unreadable";
    std::string kept = values_.empty() ? "starting from defaults"
                                       : "keeping the " + std::to_string(values_.size()) + " values before the damage";
    if (!owned()) {
        debugLog("store: %s is %s; %s", path_.c_str(), what.c_str(), kept.c_str());
        return;
    }
    // A name no earlier damaged file has: two found within one second must not replace each other.
    // No other game renames here at the same time: this one holds the lock.
    std::error_code ec;
    std::string stamp = file_ + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n) aside = stamp + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    debugLog("store: %s is %s; moved aside to %s, %s", path_.c_str(), what.c_str(),
             ec ? "(could not move)" : aside.c_str(), kept.c_str());
    // The values kept are written back at once, so the next start finds a whole file.
    if (!values_.empty()) dirty_ = true;
}

void Store::readValues(const std::string& text, bool& parsed) {
    std::vector<StoreText::Entry> entries;
    parsed = StoreText(text).read(entries);
    using Kind = StoreText::Kind;
    for (const auto& e : entries) {
        if (e.stray) {
            if (e.raw.empty())
                debugLog("store: a comma with no key after it (byte %zu) is skipped", e.at);
            else
                debugLog("store: text that is not a key (byte %zu: %s) is skipped", e.at, e.raw.c_str());
            continue;
        }
        if (e.badKey) {
            debugLog("store: the key %s is not valid text; it is left out", e.key.c_str());
            continue;
        }
        switch (e.kind) {
            case Kind::Bool: values_[e.key] = e.b; break;
            case Kind::Int: {
                int v = clampToInt(e.i);
                if (e.iOverflow || v != e.i)
                    debugLog("store: \"%s\" = %s is out of range; it reads as %d", e.key.c_str(), e.raw.c_str(), v);
                values_[e.key] = v;
                break;
            }
            case Kind::Float: {
                float v = clampToFloat(e.d);
                if (std::isinf(e.d) || std::fabs(e.d) > FLT_MAX)
                    debugLog("store: \"%s\" = %s is out of range; it reads as %g", e.key.c_str(), e.raw.c_str(), v);
                values_[e.key] = v;
                break;
            }
            case Kind::Other:
                values_.erase(e.key);
                debugLog("store: \"%s\" = %s is not a number or true/false; it reads as its default", e.key.c_str(),
                         e.raw.c_str());
                break;
        }
    }
}

int Store::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    if (auto f = std::get_if<float>(&it->second)) return floatToInt(*f);
    return std::get<bool>(it->second) ? 1 : 0;
}

float Store::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto f = std::get_if<float>(&it->second)) return *f;
    if (auto i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return std::get<bool>(it->second) ? 1.f : 0.f;
}

void Store::clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    if (rec_) rec_->add("store_cleared", nlohmann::json::object());
}

bool Store::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto b = std::get_if<bool>(&it->second)) return *b;
    if (auto i = std::get_if<int>(&it->second)) return *i != 0;
    return std::get<float>(it->second) != 0;
}

bool Store::setFloat(const std::string& key, float v) {
    // The file holds JSON numbers only: NaN has no spelling there, and an infinity would come back
    // as null and cost the whole key.
    if (std::isnan(v)) {
        debugLog("store: \"%s\" cannot hold NaN; it keeps its value", key.c_str());
        return false;
    }
    return set(key, clampToFloat(v));
}

std::string Store::refused(const std::string& key) const {
    if (key.empty()) return "the key is empty";
    if (key.size() > kMaxKeyBytes)
        return "the key is " + std::to_string(key.size()) + " bytes long (at most " + std::to_string(kMaxKeyBytes) + ")";
    if (!validUtf8(key)) return "the key is not valid UTF-8";
    if (values_.size() >= kMaxKeys && values_.count(key) == 0)
        return "the store holds " + std::to_string(values_.size()) + " keys already (at most " +
               std::to_string(kMaxKeys) + ")";
    return "";
}

bool Store::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return true;
    if (std::string why = refused(key); !why.empty()) {
        // The key itself only when it is short, readable text.
        if (key.size() <= 40 && validUtf8(key)) debugLog("store: \"%s\" is not stored: %s", key.c_str(), why.c_str());
        else debugLog("store: a value is not stored: %s", why.c_str());
        return false;
    }
    values_[key] = v;
    dirty_ = true;
    if (rec_) rec_->add("store", {{"key", key}, {"value", toJson(v)}});
    return true;
}

bool Store::write(std::string& error) {
    fs::path target(file_);
    struct stat st {};
    if (!target.has_filename() || (::stat(file_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        error = "the path names a folder";
        return false;
    }
    // Never put a file in the place of a pipe or a device.
    if (::stat(file_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "the path names something that is not a regular file";
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = toJson(v);
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Only values read from a hand-made file can come to this (a set cannot): the file there stays
    // the one the next start can read.
    if (text.size() > kMaxFileSize) {
        error = "it would be larger than " + std::to_string(kMaxFileSize >> 20) + " MB";
        return false;
    }

    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own for every write: two writers never share a half-written file.
    std::string tmp = file_ + kTempMark + "XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Store::flush() {
    if (!dirty_ || path_.empty()) return true;
    if (!owned()) return false;
    std::string error;
    if (!write(error)) {
        // One line when writing starts to fail, not one per try; the changes stay and are retried.
        if (writeError_.empty())
            debugLog("store: cannot write %s (%s); the changes are kept and the write will be retried",
                     path_.c_str(), error.c_str());
        writeError_ = error.empty() ? "unknown error" : error;
        ++failures_;
        sinceFailure_ = true;
        return false;
    }
    if (!writeError_.empty()) debugLog("store: %s written after earlier failures", path_.c_str());
    writeError_.clear();
    failures_ = 0;
    dirty_ = false;
    ++writes_;
    return true;
}

namespace {
// The frames' wait after `failures` failed writes in a row: 1, 2, 4 ... 60 s.
double retryWait(int failures) { return std::min(60.0, std::ldexp(1.0, std::min(failures, 7) - 1)); }
}  // namespace

bool Store::flushIfDue(double now) {
    if (!dirty_ || path_.empty()) return true;
    if (failures_ > 0) {
        // A flush that failed between frames, with no time at hand, starts its wait here.
        if (sinceFailure_) retryAt_ = now + retryWait(failures_);
        sinceFailure_ = false;
        if (now < retryAt_ - 1e-6) return false;  // a clock summed from frame steps may fall just short
    }
    bool ok = flush();
    if (!ok && failures_ > 0) {
        retryAt_ = now + retryWait(failures_);
        sinceFailure_ = false;
    }
    return ok;
}

}  // namespace eng
