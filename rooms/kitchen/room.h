// The kitchen's row of the flow table: its card on the room choice, its story, its scenes.
#pragma once
#include "services/flow.h"

namespace kitchen {
inline constexpr RoomStory kStory{"m_kitchen.mp3", 9.5};
RoomRow row();
}  // namespace kitchen
