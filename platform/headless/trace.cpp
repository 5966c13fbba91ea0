#include "trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Engine values are floats; printing them as doubles would show float noise (0.2 as
// 0.20000000298023224), so each number is rounded to the float's own 7 significant digits.
void tidyNumbers(nlohmann::json& j) {
    if (j.is_number_float()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", j.get<double>());
        j = std::strtod(buf, nullptr);
    } else if (j.is_structured()) {
        for (auto& v : j) tidyNumbers(v);
    }
}

}  // namespace

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& path, std::string& error) {
    close();
    path_ = path == "-" ? "(stdout)" : path;
    error_.clear();
    if (path == "-") {
        out_ = stdout;
        ownsFile_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) {
        error = "cannot write the trace file " + path;
        return false;
    }
    ownsFile_ = true;
    return true;
}

void TraceWriter::attach(Recorder& rec) {
    // What happened before (the start hook's log line) comes first.
    for (const Event& e : rec.events()) write(e);
    rec.setSink([this](const Event& e) { write(e); });
}

std::string TraceWriter::line(const Event& e) {
    char t[48];
    std::snprintf(t, sizeof t, "{\"t\":%.3f,\"ev\":", e.time);
    std::string s = t;
    s += nlohmann::json(e.kind).dump();
    if (e.data.is_object()) {
        for (auto it = e.data.begin(); it != e.data.end(); ++it) {
            nlohmann::json v = it.value();
            tidyNumbers(v);
            s += ',';
            s += nlohmann::json(it.key()).dump();
            s += ':';
            s += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    s += '}';
    return s;
}

void TraceWriter::write(const Event& e) {
    if (!out_ || !error_.empty()) return;
    std::string s = line(e);
    s += '\n';
    // Each line is flushed so that a reader (or a crash) never sees half a trace.
    if (std::fwrite(s.data(), 1, s.size(), out_) != s.size() || std::fflush(out_) != 0) fail();
}

void TraceWriter::fail() {
    error_ = "cannot write the trace file " + path_ + ": " + std::strerror(errno);
}

void TraceWriter::close() {
    if (out_ && ownsFile_) {
        if (std::fclose(out_) != 0 && error_.empty()) fail();
    } else if (out_ && std::fflush(out_) != 0 && error_.empty()) {
        fail();
    }
    out_ = nullptr;
    ownsFile_ = false;
}

}  // namespace eng
