// The last step of a room whose play ends in decorating: a button slides in, its touch opens one
// column of six decorations on the item tray (two free, the others offered through the store
// popup and its video, as the shop does), and a decoration touched there is shown at its place in
// the room with a praise, after which the next button leads to the celebration. A room's scene
// derives from FrameScene<Scene_Room, DecorationScene>.
#pragma once
#include <string>

#include "services/activity_frame.h"

struct DecorationSettings {
    std::string prefix;  // the button "<prefix>.png", thumbnails "<prefix>_<slot>.png" (slot from 1)
    Vec2 buttonPlace;    // where the button rests once it has slid in
    Vec2 placedAt;       // where the chosen decoration stands in the room
    float placedScale = 1.0f;
};

class DecorationScene : public ActivityScene {
public:
    // The room's frame settings with the shop of its one column of decorations, stored under
    // keys[0..5] (the column's unlock keys, in the shop's order).
    DecorationScene(const char* name, FrameSettings settings, DecorationSettings decoration);

protected:
    // Adds the button (off screen), the tray's column and the placed decoration (hidden); called
    // from the room's buildContent.
    void addDecorations();
    // The room's play is over: the button slides in.
    void offerDecorations();
    // The touch on the button or the open column; true when it was one of theirs.
    bool touchDecorations(Vec2 p);
    void useItem(int category, int j) override;
    bool decorated() const { return decorated_; }

private:
    DecorationSettings decoration_;
    Sprite* button_ = nullptr;
    Sprite* sideBar_ = nullptr;
    Sprite* placed_ = nullptr;
    TrayColumns<1> tray_;
    bool offered_ = false;
    bool decorated_ = false;
};
