// The bathroom's row of the flow table: its card on the room choice, its story, its scenes.
#pragma once
#include "services/flow.h"

namespace bathroom {
inline constexpr RoomStory kStory{"m_bathroom.mp3", 11};
RoomRow row();
}  // namespace bathroom
