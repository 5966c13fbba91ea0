/*
 * Runs a decorating step on tray column 0. The nodes are built out of sight first, and the other
 * methods use them unchecked, so addDecorations has to come before them. Touches pass once
 * offerDecorations has set its flag: the button opens the column, and later touches go to the
 * tray. useItem swaps the placed picture, closes the tray and clears busy_.
 */
#include "services/decoration.h"

#include "services/effects.h"

namespace {
constexpr Vec2 kButtonOffscreen{-350, 0};
constexpr Vec2 kSideBarPlace{558, 320};
constexpr float kThumbnailScale = 0.7f;
}  // namespace

DecorationScene::DecorationScene(const char* name, FrameSettings settings, DecorationSettings decoration)
    : ActivityScene(name, std::move(settings)), decoration_(std::move(decoration)) {}

void DecorationScene::addDecorations() {
    sideBar_ = addSprite("sbc_bar1.png", kSideBarPlace, 6, false);
    placed_ = addSprite(decoration_.prefix + "_1.png", decoration_.placedAt, 4, false);
    button_ = addSprite(decoration_.prefix + ".png", decoration_.buttonPlace + kButtonOffscreen, 7);
    // The tray's column 1 of the prefix without its last part: "<prefix>_<slot>.png".
    for (std::size_t j = 0; j < kTraySlotPlaces.size(); ++j) {
        Sprite* t = tray_.thumbnails[0][j] =
            addSprite(decoration_.prefix + "_" + std::to_string(j + 1) + ".png", thumbnailPlace(int(j)), 8, false);
        t->setScale(kThumbnailScale);
    }
}

void DecorationScene::offerDecorations() {
    offered_ = true;
    // The absolute move covers the 350 points of offset, then the button overshoots by 20 and
    // returns.
    button_->run(seq(moveTo(decoration_.buttonPlace, 0.5), moveBy({20, 0}, 0.2), moveBy({-20, 0}, 0.2)));
}

bool DecorationScene::touchDecorations(Vec2 p) {
    if (!offered_ || busy_) return false;
    if (button_->boundingBox().contains(p) && !tray_.open[0]) {
        audio().playEffect("m_click.mp3");
        currentCategory_ = 0;
        sideBar_->setVisible(true);
        tray_.show(shop_, 0);
        return true;
    }
    // Once the column is open, a touch that gets here counts as handled wherever it lands.
    if (!tray_.open[0]) return false;
    touchTray(tray_, p);
    return true;
}

void DecorationScene::useItem(int, int j) {
    Animations::changetexture(placed_, decoration_.prefix + "_" + std::to_string(j + 1) + ".png");
    placed_->setScale(0);
    placed_->setVisible(true);
    placed_->run(seq(scaleTo(decoration_.placedScale * 1.2f, 0.25), scaleTo(decoration_.placedScale, 0.15)));
    doneSparkle_->setPosition(decoration_.placedAt);
    sparking(kTenWayVoices);
    sideBar_->setVisible(false);
    tray_.closeAll(shop_);
    // Tested before the flag is set, so a second choice changes the picture without showing the
    // next button again.
    if (!decorated_) showNextButton();
    decorated_ = true;
    busy_ = false;
}
