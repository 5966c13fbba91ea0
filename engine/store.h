// Persistent key-value store: one human-readable JSON file.
// Writes are atomic (a unique temporary file in the same folder, fsync, rename); a path that is a
// symbolic link is written through (the file it points to is replaced, the link stays). A set that
// does not change the value does nothing; changed values are written at most once per frame
// (flushIfDue), and always before exit or going to the background (flush). A failed write logs one
// line and keeps the changes; the frames try again after 1, 2, 4 ... up to 60 s, every flush at once.
// Only a regular file of at most 16 MB is read (a pipe, a device or a huge file starts from defaults),
// and no set can make the file larger (the sizes of keys and their number are capped).
// One game at a time holds the store: a second one on the same file reads it but never writes;
// every path to one file (through links, with . or ..) shares one lock.
// A file that cannot be parsed is moved aside with one log line, keeping only the whole values
// before the damage; a single value that cannot be read takes its default alone, with one log line
// naming its key.
// Numbers are clamped to the range of the type they are read as.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace eng {

class Recorder;

class Store {
public:
    using Value = std::variant<int, float, bool>;
    Store(std::string path, Recorder* rec);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // What a set may add, so that the file written can always be read again: keys of at most this
    // many bytes of UTF-8, and at most this many keys (checked against the size a start reads in
    // store.cpp).
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxKeys = 4096;

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    // A set is refused, with one log line, for a key that refused() names a reason for; false then.
    bool setInt(const std::string& key, int v) { return set(key, v); }
    // Infinities are kept as the largest finite float; NaN is refused (the key keeps its value).
    bool setFloat(const std::string& key, float v);
    bool setBool(const std::string& key, bool v) { return set(key, v); }
    // Why key cannot be set (empty, longer than kMaxKeyBytes, not UTF-8, or a new key in a store
    // that holds kMaxKeys already), or "" when it can.
    std::string refused(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed since the last write. Returns false if the changes are not
    // on disk (the write failed, or another game holds the store).
    bool flush();
    // The frame's write: as flush, but after a failed write the next try waits 1 s, then 2, 4 ... up
    // to 60 s (now: seconds on any steady clock), so a store that cannot be written costs nothing
    // per frame. Returns false while changes are not on disk.
    bool flushIfDue(double now);
    // Forgets unsaved changes (a process killed before its next write).
    void abandon() { dirty_ = false; }
    // Forgets every value: every key reads its default again and the next flush writes an empty store.
    void clear();
    const std::string& path() const { return path_; }
    int writes() const { return writes_; }

    // False when another running game holds this store: then nothing is ever written.
    bool owned() const { return !lockBusy_; }
    // Why the last write failed; empty once a write succeeds.
    const std::string& writeError() const { return writeError_; }
    // Writes failed in a row since the last one that succeeded.
    int failedWrites() const { return failures_; }

    // The default file: $XDG_DATA_HOME/tidyhouse/store.json, else ~/.local/share/tidyhouse/store.json.
    static std::string defaultPath();

private:
    bool set(const std::string& key, Value v);
    void lock();
    void load();
    void readValues(const std::string& text, bool& parsed);
    bool write(std::string& error);
    std::string path_;
    std::string file_;  // path_ through its symbolic links
    Recorder* rec_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int writes_ = 0;
    int lockFd_ = -1;
    bool lockBusy_ = false;
    std::string writeError_;
    int failures_ = 0;        // failed writes in a row
    double retryAt_ = 0;      // the frames' next try after a failure
    bool sinceFailure_ = false;  // a frame's failure started the wait at its next call
};

}  // namespace eng
