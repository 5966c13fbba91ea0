/*
 * Fills in the laundry's row of the flow table, sharing kStory with the scene's own settings and
 * passing createScene as a function to call later.
 */
#include "rooms/laundry/room.h"

#include "rooms/laundry/laundry.h"

namespace laundry {

// The first images leave out the clean clothes, the peg and the full drum, which are seen only
// later in play.
RoomRow row() {
    return {
        .number = 5,
        .button = "ss_btn_6.png",
        .name = "ss_name_6.png",
        .firstImages = {"slr_bg.jpg", "slr_story.png", "slr_machine.png", "slr_drum.png", "slr_button.png",
                        "slr_line.png", "slr_basket_1.png", "slr_basket_2.png", "slr_basket_3.png",
                        "slr_dirty_1_1.png", "slr_dirty_1_2.png", "slr_dirty_2_1.png", "slr_dirty_2_2.png",
                        "slr_dirty_3_1.png", "slr_dirty_3_2.png", "c_arrow.png", "slr_deco.png",
                        "c_coin_menu.png"},
        .story = kStory,
        .scenes = {
            {"Scene_Laundry", &Scene_Laundry::createScene},
        },
        .pack = "laundry",
    };
}

}  // namespace laundry
