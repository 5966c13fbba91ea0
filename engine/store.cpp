#include "store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "log.h"
#include "recorder.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

nlohmann::json toJson(const Store::Value& v) {
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return static_cast<double>(*f);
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

}  // namespace

Store::Store(std::string path, Recorder* rec) : path_(std::move(path)), rec_(rec) { load(); }

Store::~Store() { flushIfDirty(); }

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

void Store::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    bool readOk = false;
    if (in) {
        ss << in.rdbuf();
        readOk = !in.bad();
    }
    auto doc = readOk ? nlohmann::json::parse(ss.str(), nullptr, false) : nlohmann::json();
    bool good = readOk && doc.is_object();
    if (good) {
        for (auto& [k, v] : doc.items()) {
            if (v.is_boolean()) values_[k] = v.get<bool>();
            else if (v.is_number_integer()) values_[k] = v.get<int>();
            else if (v.is_number()) values_[k] = v.get<float>();
            else { good = false; break; }
        }
    }
    if (!good) {
        values_.clear();
        std::string aside = path_ + ".damaged-" + std::to_string(std::time(nullptr));
        fs::rename(path_, aside, ec);
        debugLog("store: %s is damaged or unreadable; moved aside to %s, starting from defaults",
                 path_.c_str(), ec ? "(could not move)" : aside.c_str());
    }
}

int Store::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    if (auto f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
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

void Store::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;
    values_[key] = v;
    dirty_ = true;
    if (rec_) rec_->add("store", {{"key", key}, {"value", toJson(v)}});
}

bool Store::flushIfDirty() {
    if (!dirty_ || path_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = toJson(v);
    std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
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
    dirty_ = false;
    ++writes_;
    return true;
}

}  // namespace eng
