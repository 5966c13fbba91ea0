// One recorded event: what the headless tests read and the trace writer prints.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

struct Event {
    long frame = 0;
    double time = 0;
    std::string kind;      // "scene", "effect", "stop_effects", "music", "music_stop", "volume",
                           // "host", "store", "log", "dump", "exit"
    nlohmann::json data;   // the kind's members, e.g. {"file": "m_click.mp3", "loop": false}
};

}  // namespace eng
