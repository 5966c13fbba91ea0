// Records what the game did (sounds, stored values, log lines, host messages, scene changes), each
// with its frame and game time. The headless tests read it; the trace writer prints it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct Event {
    long frame = 0;
    double time = 0;
    std::string kind;      // "scene", "effect", "stop_effects", "music", "music_stop", "volume",
                           // "host", "store", "log", "dump", "exit"
    nlohmann::json data;   // the kind's members, e.g. {"file": "m_click.mp3", "loop": false}
};

class Recorder {
public:
    void add(std::string kind, nlohmann::json data);
    void setClock(long frame, double time) { frame_ = frame; time_ = time; }
    long frame() const { return frame_; }
    double time() const { return time_; }
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Called for every event as it is added (the trace writer streams through this).
    void setSink(std::function<void(const Event&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<Event> events_;
    std::function<void(const Event&)> sink_;
    long frame_ = 0;
    double time_ = 0;
};

}  // namespace eng
