// What a test sees of each screen around the rooms, found in the running scene graph by the images
// the screen draws, so that the product headers need no getters for tests. A view is used like a
// pointer to the screen: view->playButton().
#pragma once
#include <string>

#include "services/flow.h"
#include "tests/support/harness.h"

namespace eng::test {

template <class V>
struct View {
    explicit View(const Harness& harness) : h(harness) {}
    const V* operator->() const { return static_cast<const V*>(this); }
    const Harness& h;
};

struct HomeView : View<HomeView> {
    using View::View;
    MenuItemImage* playButton() const { return h.nthAs<MenuItemImage>("sh_btn_play.png"); }
    MenuItemImage* soundButton() const { return h.nthAs<MenuItemImage>("sh_sound.png"); }
    MenuItemImage* muteButton() const { return h.nthAs<MenuItemImage>("sh_mute.png"); }
    Node* exitMenu() const { return h.nth("e_btn_yes.png")->parent(); }
    bool dialogShown() const { return h.nth("e_overlay.png")->visible(); }
};

struct AgeView : View<AgeView> {
    using View::View;
    MenuItemImage* nextButton() const { return h.nthAs<MenuItemImage>("c_btn_next.png"); }
    // Each number's image is drawn three times: the key, then its copies for the two boxes.
    Node* key(int k) const { return h.nth(image(k), 0); }
    Node* answerA(int k) const { return h.nth(image(k), 1); }
    Node* answerB(int k) const { return h.nth(image(k), 2); }
    static std::string image(int k) { return "sa_" + std::to_string(k + 1) + ".png"; }
};

struct DailyBonusView : View<DailyBonusView> {
    using View::View;
    MenuItemImage* collectButton() const { return h.nthAs<MenuItemImage>("c_btn_next.png"); }
    Node* tick(int d) const { return h.nth("sdb_tick.png", size_t(d)); }
    Node* flyingCoin() const { return h.nth("c_coin.png"); }
    Node* counterPlate() const { return h.nth("c_coin_menu.png"); }
    Label* counterLabel() const {
        auto all = h.labels();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all[0];
    }
};

struct SelectionView : View<SelectionView> {
    using View::View;
    // Card i of the choice, in the order of the flow table's rooms (rows that share an image are
    // told apart by their order).
    Node* roomButton(size_t i) const { return h.nth(flow().rooms.at(i).button, sameBefore(i, &RoomRow::button)); }
    Node* roomName(size_t i) const { return h.nth(flow().rooms.at(i).name, sameBefore(i, &RoomRow::name)); }

private:
    static size_t sameBefore(size_t i, const char* RoomRow::*image) {
        size_t n = 0;
        for (size_t j = 0; j < i; ++j) n += std::string(flow().rooms.at(j).*image) == flow().rooms.at(i).*image;
        return n;
    }
};

struct LoadingView : View<LoadingView> {
    using View::View;
    ProgressBar* bar() const { return h.nthAs<ProgressBar>("sl_bar.png"); }
};

}  // namespace eng::test
