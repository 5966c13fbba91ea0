// The laundry's row of the flow table: its card on the room choice, its story, its scene.
#pragma once
#include "services/flow.h"

namespace laundry {
inline constexpr RoomStory kStory{"m_laundry.mp3", 9.0};
RoomRow row();
}  // namespace laundry
