/*
 * Appends events stamped with the clock last set, then passes the stored one, not the arguments,
 * to any sink.
 */
#include "recorder.h"

#include "event.h"

namespace eng {

Recorder::Recorder() = default;
Recorder::~Recorder() = default;

void Recorder::clear() { events_.clear(); }

void Recorder::add(std::string kind, nlohmann::json data) {
    events_.push_back({frame_, time_, std::move(kind), std::move(data)});
    if (sink_) sink_(events_.back());
}

}  // namespace eng
