// The attic's row of the flow table: its card on the room choice, its story, its scene.
#pragma once
#include "services/flow.h"

namespace attic {
inline constexpr RoomStory kStory{"m_attic.mp3", 6.0};
RoomRow row();
}  // namespace attic
