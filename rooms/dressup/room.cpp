/*
 * Builds the row by value, handing over the address of the scene's factory, so a user of the row
 * can create the dress-up scene without knowing its class.
 */
#include "rooms/dressup/room.h"

#include "rooms/dressup/dressup.h"

namespace dressup {

RoomRow row() {
    return {
        .number = 3,
        .button = "ss_btn_4.png",
        .name = "ss_name_4.png",
        .firstImages = {"sd_bg.png", "sd_story.png", "sd_chr.png", "sd_arm_1.png", "sd_hairs.png",
             "sd_eyes_close.png", "sd_dress_6.png", "sd_btn_1.png", "sd_btn_2.png", "sd_btn_3.png",
             "sd_btn_4.png"},
        .story = kStory,
        .scenes = {
            {"Scene_DressUp", &Scene_DressUp::createScene},
        },
        .pack = "dressup",
    };
}

}  // namespace dressup
