// The bedroom's row of the flow table: its card on the room choice, its story, its scenes.
#pragma once
#include "services/flow.h"

namespace bedroom {
inline constexpr RoomStory kStory{"m_bedroom.mp3", 5};
RoomRow row();
}  // namespace bedroom
