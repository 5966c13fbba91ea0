// Records what the game did (sounds, stored values, log lines, host messages, scene changes), each
// with its frame and game time. The headless tests read it; the trace writer prints it.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Only the declarations: the game's units, which include this through the engine's header, do not
// parse the JSON library; what records or reads events includes it (engine/event.h).
#include <nlohmann/json_fwd.hpp>

namespace eng {

struct Event;

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void add(std::string kind, nlohmann::json data);
    void setClock(long frame, double time) { frame_ = frame; time_ = time; }
    long frame() const { return frame_; }
    double time() const { return time_; }
    const std::vector<Event>& events() const { return events_; }
    void clear();
    // Called for every event as it is added (the trace writer streams through this).
    void setSink(std::function<void(const Event&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<Event> events_;
    std::function<void(const Event&)> sink_;
    long frame_ = 0;
    double time_ = 0;
};

}  // namespace eng
