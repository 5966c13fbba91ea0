/*
 * Builds the attic's flow-table row, sharing kStory with the scene so that the card and the row
 * name one story.
 */
#include "rooms/attic/room.h"

#include "rooms/attic/attic.h"

namespace attic {

RoomRow row() {
    return {
        .number = 6,
        .button = "sk_btn_1.png",
        .name = "sk_btn_2.png",
        .firstImages = {"sd_bg.png", "sd_story.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Attic", &Scene_Attic::createScene},
        },
        .pack = "attic",
    };
}

}  // namespace attic
