// The trace: one JSON object per line for every recorded event, in order, each with "t" (game
// seconds, 3 decimals) and "ev" (the event's kind) followed by the event's own members.
#pragma once
#include <cstdio>
#include <string>

#include "engine/event.h"
#include "engine/recorder.h"

namespace eng {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" writes to stdout. False, with a reason, when the file cannot be created.
    bool open(const std::string& path, std::string& error);
    // Writes the events recorded so far, then streams every new one; the writer must outlive the recorder.
    void attach(Recorder& rec);
    void write(const Event& e);
    void close();
    // Why writing stopped (a full device, a closed pipe); empty while every line has been written.
    // After the first failure nothing more is written.
    const std::string& error() const { return error_; }

    // The trace line of one event (without the newline).
    static std::string line(const Event& e);

private:
    void fail();
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::string path_, error_;
};

}  // namespace eng
