/*
 * Builds the bedroom's entry as plain data, pairing each scene's name with the function that
 * creates it. Taking those addresses builds no scene.
 */
#include "rooms/bedroom/room.h"

#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/bedroom/aquarium.h"

namespace bedroom {

RoomRow row() {
    return {
        .number = 0,
        .button = "ss_btn_1.png",
        .name = "ss_name_1.png",
        .firstImages = {"sbc_bg.png", "sbc_story.png", "sbc_aquarium_2.png", "sbc_basket_cloth_1.png",
             "sbc_basket_cloth_2.png", "sbc_bed_6.png", "sbc_btn_1.png", "sbc_btn_2.png", "sbc_carpet.png",
             "sbc_carpet_6.png", "sbc_cloth_1.png", "sbc_cloth_2.png", "sbc_cloth_3.png",
             "sbc_cloth_4.png", "sbc_dustbin_1.png", "sbc_dustbin_2.png", "sbc_toys_1.png",
             "sbc_toys_2.png", "sbc_toys_3.png", "sbc_toys_4.png", "sbc_toys_basket_1.png",
             "sbc_toys_basket_2.png", "sbc_trash_1.png", "sbc_trash_2.png", "sbc_trash_3.png",
             "sbc_trash_4.png", "sr_rect.png", "st_dirt_2.png", "st_foam_1.png", "c_coin_menu.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Bed_Cleanup", &Scene_Bed_Cleanup::createScene},
            {"Scene_Aquarium", &Scene_Aquarium::createScene},
        },
        .pack = "bedroom",
    };
}

}  // namespace bedroom
