// The garden's row of the flow table: its card on the room choice, its story, its scene.
#pragma once
#include "services/flow.h"

namespace garden {
inline constexpr RoomStory kStory{"m_garden.mp3", 8.0};
RoomRow row();
}  // namespace garden
