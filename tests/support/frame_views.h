// What a test sees of the frame every activity scene shares, found in the running scene graph by
// the images the frame draws. A room's view derives from it and adds the room's own parts.
#pragma once
#include <string>

#include "services/activity_frame.h"
#include "tests/support/screen_views.h"

namespace eng::test {

// The shop's parts, found by the images they draw: the coin popup with its buttons and price, the
// store popup, the coin counter and the video badges of the item tray.
struct ShopView : View<ShopView> {
    using View::View;
    bool hasCoinPopup() const { return !h.find("c_coin_bg.png").empty(); }
    bool hasStorePopup() const { return !h.find("c_store_bg.png").empty(); }
    Node* coinPopup() const { return h.nth("c_coin_bg.png"); }
    Node* storePopup() const { return h.nth("c_store_bg.png"); }
    MenuItemImage* buyButton() const { return h.nthAs<MenuItemImage>("c_coin_buy.png"); }
    MenuItemImage* cancelButton() const { return h.nthAs<MenuItemImage>("c_coin_cancel.png"); }
    MenuItemImage* storeButton(int n) const {  // 1..3
        return h.nthAs<MenuItemImage>("c_btn_store_" + std::to_string(n) + ".png");
    }
    // The label inside the coin popup.
    Label* priceLabel() const { return label([this](Label* l) { return l->parent() == coinPopup(); }, "price"); }
    Label* counterLabel() const {
        return label([](Label* l) { return l->font() == "f_DalelandsUncialCondensed.otf"; }, "counter");
    }
    Node* counterPlate() const { return h.nth("c_coin_menu.png"); }
    // Badge b (over thumbnail b + 2) of category g: the badges are drawn row by row.
    Node* videoBadge(int g, int b) const { return h.nth("c_video.png", size_t(g * 4 + b)); }

private:
    template <class F>
    Label* label(F is, const char* what) const {
        for (Label* l : h.labels())
            if (is(l)) return l;
        ADD_FAILURE() << "no " << what << " label";
        static Label none("", "", 0);
        return &none;
    }
};

// The clicks played so far: anything taken in hand, and every button, clicks. A touch that a busy
// scene refuses plays none.
inline int clicks(const Harness& h) {
    int n = 0;
    for (const std::string& e : h.effects()) n += e == "m_click.mp3";
    return n;
}

template <class V>
struct FrameView : View<V> {
    using View<V>::View;
    using View<V>::h;
    MenuItemImage* nextButton() const { return h.template nthAs<MenuItemImage>("c_btn_next.png"); }
    Node* completionPanel() const { return h.nth("c_complete.png"); }
    // Inside the panel, in the order home, rate, replay, next, more games.
    MenuItemImage* panelButton(int i) const {
        static const char* const images[] = {"c_home.png", "c_rate_us.png", "c_play_again.png", "c_next.png",
                                             "c_more_games.png"};
        return h.template nthAs<MenuItemImage>(images[i]);
    }
    ParticleEmitter* doneSparkle() const { return h.template nthAs<ParticleEmitter>("p_done.plist"); }
    ParticleEmitter* finalSparkle() const { return h.template nthAs<ParticleEmitter>("p_final_screen.plist"); }
    ShopView shop() const { return ShopView(h); }
    // The story card drawing the image, or null when the scene shows none.
    Node* storyCard(const std::string& image) const {
        auto all = h.find(image);
        return all.empty() ? nullptr : all[0];
    }
    // Whichever story card the scene shows ("*_story.png"), or null.
    Node* anyStoryCard() const {
        const std::string suffix = "_story.png";
        for (Node* n : nodesInDrawingOrder(h.scene())) {
            const std::string& image = n->imageName();
            if (image.size() > suffix.size() && image.compare(image.size() - suffix.size(), suffix.size(), suffix) == 0)
                return n;
        }
        return nullptr;
    }
};

struct KitchenHubView : FrameView<KitchenHubView> {
    using FrameView::FrameView;
    Node* picture(int i) const { return h.nth(i == 0 ? "sk_btn_1.png" : "sk_btn_2.png"); }  // 0 fridge, 1 sink
    Node* arrow(int i) const { return h.nth("c_arrow.png", size_t(i)); }
    Node* storyCard() const { return FrameView::storyCard("sk_story.png"); }
};

struct AquariumView : FrameView<AquariumView> {
    using FrameView::FrameView;
    Node* stain() const { return h.nth("saquarium_dirt.png"); }
    Node* sponge() const { return h.nth("st_foam_1.png"); }
    int stainOpacity() const { return stain()->opacity(); }
};

struct DressUpView : FrameView<DressUpView> {
    using FrameView::FrameView;
    Node* categoryButton(int c) const { return h.nth("sd_btn_" + std::to_string(c + 1) + ".png"); }
    Node* thumbnail(int c, int j) const {
        return h.nth("sd_btn_" + std::to_string(c + 1) + "_" + std::to_string(j + 1) + ".png");
    }
    // The piece worn on the character (z 4 or 5), whatever its image now.
    Node* wornLayer(int c) const { return piece(c, false); }
    // The piece on its way from a thumbnail to the character (z 6).
    Node* flyingPiece() const {
        for (int c = 0; c < 4; ++c)
            if (Node* n = piece(c, true, false)) return n;
        ADD_FAILURE() << "no flying piece";
        return h.nth("sd_chr.png");
    }
    Node* sideBar() const { return h.nth("sbc_bar1.png"); }
    bool categoryOpen(int c) const { return thumbnail(c, 0)->visible(); }

private:
    Node* piece(int c, bool flying, bool required = true) const {
        static const char* const prefixes[] = {"sd_dress_", "sd_glasses_", "sd_cap_", "sd_shoes_"};
        for (Node* n : nodesInDrawingOrder(h.scene()))
            if (n->imageName().rfind(prefixes[c], 0) == 0 && (n->z() == 6) == flying) return n;
        if (required) ADD_FAILURE() << "no piece of category " << c;
        return required ? h.nth("sd_chr.png") : nullptr;
    }
};

}  // namespace eng::test
