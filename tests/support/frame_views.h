// What a test sees of the frame every activity scene shares, found in the running scene graph by
// the images the frame draws. A room's view derives from it and adds the room's own parts.
#pragma once
#include <string>

#include "services/activity_frame.h"
#include "tests/support/screen_views.h"

namespace eng::test {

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
    // The frame's own state and its shop, from the running frame scene.
    const ActivityScene* frame() const {
        auto* f = h.template layerAs<ActivityScene>();
        EXPECT_NE(f, nullptr) << "running: " << h.layerClass();
        return f;
    }
    bool busy() const { return frame()->busy(); }
    const Shop& shop() const { return frame()->shop(); }
    // The story card drawing the image, or null when the scene shows none.
    Node* storyCard(const std::string& image) const {
        auto all = h.find(image);
        return all.empty() ? nullptr : all[0];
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

}  // namespace eng::test
