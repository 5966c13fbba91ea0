/*
 * Describes the garden to the flow as plain data plus one scene factory; kStory is the same
 * constant the scene gives its story card, so both follow a single definition.
 */
#include "rooms/garden/room.h"

#include "rooms/garden/garden.h"

namespace garden {

RoomRow row() {
    return {
        .number = 4,
        .button = "ss_btn_5.png",
        .name = "ss_name_5.png",
        .firstImages = {"sg_bg.jpg", "sg_story.png", "sg_basket.png", "sg_leaf_1.png", "sg_leaf_2.png",
                        "sg_leaf_3.png", "sg_weed.png", "sg_bud.png", "sg_flower_1.png", "sg_flower_2.png",
                        "sg_flower_3.png", "sg_can.png", "c_arrow.png", "sg_deco.png", "c_coin_menu.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Garden", &Scene_Garden::createScene},
        },
        .pack = "garden",
    };
}

}  // namespace garden
