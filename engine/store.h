// Persistent key-value store: one human-readable JSON file.
// Writes are atomic (temporary file, fsync, rename). A set that does not change the value does
// nothing; changed values are written at most once per frame (flushIfDirty), and always before exit
// or going to the background (flush). A damaged file is moved aside with one log line and the game
// starts from defaults.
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

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    void setInt(const std::string& key, int v) { set(key, v); }
    void setFloat(const std::string& key, float v) { set(key, v); }
    void setBool(const std::string& key, bool v) { set(key, v); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed since the last write. Returns false if the write failed.
    bool flushIfDirty();
    bool flush() { return flushIfDirty(); }
    // Forgets unsaved changes (a process killed before its next write).
    void abandon() { dirty_ = false; }
    // Forgets every value: every key reads its default again and the next flush writes an empty store.
    void clear();
    const std::string& path() const { return path_; }
    int writes() const { return writes_; }

    // The default file: $XDG_DATA_HOME/tidyhouse/store.json, else ~/.local/share/tidyhouse/store.json.
    static std::string defaultPath();

private:
    void set(const std::string& key, Value v);
    void load();
    std::string path_;
    Recorder* rec_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int writes_ = 0;
};

}  // namespace eng
