// The dress-up room's row of the flow table: its card on the room choice, its story, its scenes.
#pragma once
#include "services/flow.h"

namespace dressup {
inline constexpr RoomStory kStory{"m_dressup.mp3", 13.5};
RoomRow row();
}  // namespace dressup
