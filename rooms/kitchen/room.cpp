/*
 * Builds the kitchen's row afresh on each call, pairing every scene name with the function that
 * creates it; the names repeat those the scene constructors pass to FrameScene, so change both
 * together.
 */
#include "rooms/kitchen/room.h"

#include "rooms/kitchen/kitchen.h"
#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/sink.h"

namespace kitchen {

RoomRow row() {
    return {
        .number = 2,
        .button = "ss_btn_3.png",
        .name = "ss_name_3.png",
        .firstImages = {"sk_bg.png", "sk_story.png", "sk_table.png", "sk_btn_1.png", "sk_btn_2.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Kitchen", &Scene_Kitchen::createScene},
            {"Scene_Fridge", &Scene_Fridge::createScene},
            {"Scene_sink", &Scene_sink::createScene},
        },
        .pack = "kitchen",
    };
}

}  // namespace kitchen
