/*
 * Supplies the bathroom's entry for the flow table, tying its card, story, first images and scene
 * factories together in one value.
 */
#include "rooms/bathroom/room.h"

#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/tub.h"

namespace bathroom {

// The designated initializers must follow the order of RoomRow's members. kStory is the same
// constant the bathroom scene tells on a first visit.
RoomRow row() {
    return {
        .number = 1,
        .button = "ss_btn_2.png",
        .name = "ss_name_2.png",
        .firstImages = {"st_bg.jpg", "sb_story.png", "sbath_btn_1.png", "sbath_btn_2.png", "sbath_mirror.png",
             "sbath_shelf.png", "sbcl_color_1.png", "sbcl_color_2.png", "st_dirt_1.png", "st_dirt_2.png",
             "st_dirt_3.png", "st_dirt_4.png", "st_duster.png", "st_foam_1.png", "st_germs_1.png",
             "st_germs_2.png", "st_germs_3.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Bathroom", &Scene_Bathroom::createScene},
            {"Scene_basin", &Scene_basin::createScene},
            {"Scene_tub", &Scene_tub::createScene},
        },
        .pack = "bathroom",
    };
}

}  // namespace bathroom
