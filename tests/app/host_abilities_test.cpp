// The host says what it can act on, and the game shows no control whose message nobody answers:
// links only where the host opens them, video offers only with adverts, a home button in every
// room and activity where there is no back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/dressup/dressup.h"
#include "rooms/kitchen/fridge.h"
#include "screens/home.h"
#include "services/messages.h"
#include "tests/engine/support.h"
#include "tests/support/frame_views.h"

namespace eng::test {
namespace {

// A harness on the first scene, launched once the host has said what it can do.
std::unique_ptr<Harness> startWith(std::unique_ptr<Scene> (*make)(), const char* abilities,
                                   const std::map<std::string, int>& stored = {}) {
    // The launch is held back because the abilities and the stored values must be in place before
    // the first scene is built.
    auto h = std::make_unique<Harness>([make] { return std::make_unique<TestApp>([make] { return make(); }); },
                                       HarnessOptions{.launch = false});
    EXPECT_TRUE(readHostAbilities(abilities, h->engine().host)) << abilities;
    for (auto& [key, value] : stored) h->store().setInt(key, value);
    h->runtime().launch();
    return h;
}

// A node counts as shown only if its parents are visible too and it covers some area.
bool shown(Node* n) { return n->visibleInTree() && !n->worldBox().empty(); }

TEST(HostAbilities, ReadsWhatItSaysAndRefusesWhatItCannotRead) {
    HostAbilities a;
    EXPECT_TRUE(a.allLinks && a.adverts && a.backKey) << "a host that says nothing acts on everything";
    // Once a list of links is given, only the names in it open, so "moreGames" is refused although
    // it was never mentioned.
    ASSERT_TRUE(readHostAbilities(R"({"links": ["rateUs"], "adverts": false})", a));
    EXPECT_TRUE(a.opens("rateUs"));
    EXPECT_FALSE(a.opens("moreGames"));
    EXPECT_FALSE(a.adverts);
    EXPECT_TRUE(a.backKey) << "left out: kept";
    for (const char* bad : {"[]", "{\"links\": \"rateUs\"}", "{\"links\": [1]}", "{\"backKey\": 0}", "not json"}) {
        // Each bad text is read into a fresh copy of a, so a reader that failed halfway would show
        // up as a changed link, and one case cannot affect the next.
        HostAbilities b = a;
        EXPECT_FALSE(readHostAbilities(bad, b)) << bad;
        EXPECT_FALSE(b.opens("moreGames")) << bad << " changed nothing";
        EXPECT_TRUE(b.opens("rateUs")) << bad << " changed nothing";
    }
}

TEST(HostAbilities, HomeShowsOnlyTheLinksTheHostOpens) {
    struct Case {
        const char* abilities;
        bool rate, moreGames;
        std::array<bool, 4> icons;
    };
    // The four icon flags stand for OpenIcon1 to OpenIcon4 in turn: with "OpenIcon2" alone, just
    // the second is true. An empty object leaves every link open, while an empty list closes them
    // all.
    const Case cases[] = {
        {"{}", true, true, {true, true, true, true}},
        {R"({"links": []})", false, false, {false, false, false, false}},
        {R"({"links": ["rateUs", "OpenIcon2"]})", true, false, {false, true, false, false}},
        {R"({"links": ["moreGames", "OpenIcon1", "OpenIcon3", "OpenIcon4"]})", false, true, {true, false, true, true}},
    };
    // In the order of the flags, not of the picture numbers: OpenIcon1 belongs to the picture
    // ending in 4, OpenIcon2 to the one ending in 1.
    const char* icons[] = {"sh_moreGames4.png", "sh_moreGames1.png", "sh_moreGames2.png", "sh_moreGames3.png"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abilities);
        auto h = startWith(Scene_Home::createScene, c.abilities);
        h->seconds(3.5);
        EXPECT_EQ(h->nth("sh_rate.png")->visible(), c.rate);
        EXPECT_EQ(h->nth("sh_moreGames.png")->visible(), c.moreGames);
        // On the home screen the back key opens the exit dialog, which holds the icons checked
        // below.
        h->back();
        h->frames(2);
        ASSERT_TRUE(h->nth("e_overlay.png")->visible()) << "the exit dialog is open";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(h->nth(icons[i])->visible(), c.icons[i]) << icons[i];
        const bool anyIcon = std::count(c.icons.begin(), c.icons.end(), true) > 0;
        EXPECT_EQ(h->find("e_overlay_games.png").size(), anyIcon ? 1u : 0u) << "the \"More games\" row";
        // A hidden control takes no touch: nothing is sent from where it would be.
        h->clearEvents();
        // The first icon is on in the first and last cases, which must send exactly one message;
        // the two middle cases must send none.
        h->tap(h->nth(icons[0])->worldBox().center());
        h->frames(1);
        EXPECT_EQ(h->hostMessages().size(), c.icons[0] ? 1u : 0u);
    }
}

// The same locked thumbnail is touched three times under different conditions: without adverts the
// coin popup comes up whether or not the coins suffice, with adverts the store popup does.
TEST(HostAbilities, WithoutAdvertsALockedItemIsPricedInCoins) {
    auto openLocked = [](Harness& h) {
        h.seconds(18.8);  // the story card has gone and the category buttons are in
        DressUpView v(h);
        auto tap = [&h](Node* n) { h.tap(n->worldBox().center()); };
        tap(v->categoryButton(0));
        h.seconds(0.5);
        // Index 2 is the first thumbnail that is not free, and its price in kItemPrices is 50.
        tap(v->thumbnail(0, 2));
        h.seconds(1.1);
        return v;
    };
    {
        SCOPED_TRACE("no adverts, too few coins");
        auto h = startWith(Scene_DressUp::createScene, R"({"adverts": false})", {{"coin", 20}});
        auto v = openLocked(*h);
        EXPECT_TRUE(h->find("c_video.png").empty()) << "no video badge";
        EXPECT_TRUE(v->shop().coinPopup()->visible());
        EXPECT_FALSE(v->shop().storePopup()->visible());
        h->clearEvents();
        h->tap(v->shop().buyButton()->worldBox().center());
        h->frames(2);
        // 20 coins do not cover the price of 50, so the purchase is refused with a sound and the
        // popup stays until it is cancelled.
        EXPECT_EQ(h->effects().back(), "m_wrong.mp3");
        EXPECT_TRUE(v->shop().coinPopup()->visible()) << "the price stays up";
        EXPECT_FALSE(v->shop().storePopup()->visible()) << "no video is offered";
        h->tap(v->shop().cancelButton()->worldBox().center());
        h->frames(2);
        EXPECT_FALSE(v->shop().coinPopup()->visible());
    }
    {
        SCOPED_TRACE("no adverts, enough coins");
        auto h = startWith(Scene_DressUp::createScene, R"({"adverts": false})", {{"coin", 60}});
        auto v = openLocked(*h);
        h->tap(v->shop().buyButton()->worldBox().center());
        h->frames(2);
        // 60 coins less the price of 50 leave 10. The item's stored value becomes 50, above the 9
        // that an unlock value must exceed.
        EXPECT_EQ(h->store().getInt("dress1"), 50);
        EXPECT_EQ(h->store().getInt("coin"), 10);
    }
    {
        SCOPED_TRACE("adverts");
        // The 60 coins would be enough here too, so it is the adverts that decide which popup is
        // offered, not the balance.
        auto h = startWith(Scene_DressUp::createScene, "{}", {{"coin", 60}});
        auto v = openLocked(*h);
        EXPECT_TRUE(v->shop().storePopup()->visible()) << "the video is offered";
    }
}

TEST(HostAbilities, WithoutABackKeyEveryActivityHasAHomeButtonThatLeavesAsTheBackKeyDoes) {
    for (const char* abilities : {R"({"backKey": false})", R"({"backKey": true})"}) {
        SCOPED_TRACE(abilities);
        // Each text holds a single ability, so finding "false" in it means that the back key is
        // missing and the button is expected.
        const bool button = std::string(abilities).find("false") != std::string::npos;
        auto h = startWith(Scene_Fridge::createScene, abilities, {{"kitchen", 0}});
        h->seconds(2);
        // The completion panel has its own home button, inside the panel.
        MenuItemImage* home = nullptr;
        // A button inside a hidden panel is skipped by shown(), so home stays null unless the
        // scene has one of its own.
        for (Node* n : h->find("c_home.png"))
            if (shown(n)) home = dynamic_cast<MenuItemImage*>(n);
        ASSERT_EQ(home != nullptr, button);
        if (!home) continue;
        const Rect touch = home->touchBox();
        // The fridge's next button, at the top left too, stays clear of it.
        const Rect next = dynamic_cast<MenuItemImage*>(h->nth("c_btn_next.png"))->touchBox();
        // The y axis points up: the top edge of the next button must not rise above the bottom
        // edge of the home button's touch area.
        EXPECT_LE(next.y + next.h, touch.y) << "the next button stepped down";
        EXPECT_GE(touch.w, 98);
        EXPECT_GE(touch.h, 98);
        EXPECT_GE(touch.x, 80) << "clear of the corner's square";
        // The touch area may reach up to 8 units past the top of the 640 high design.
        EXPECT_LE(touch.y + touch.h, 640 + 8);
        h->clearEvents();
        // Since the area may end as high as 648, going 12 down from its top gives 636 at most,
        // which is still on the screen.
        h->tap({touch.x + 4, touch.y + touch.h - 12});  // in the touch area, off the picture
        EXPECT_EQ(h->effects(), std::vector<std::string>{"m_click.mp3"});
        // The default of -1 tells a missing key from a stored 0, so this also shows that the key
        // is still there.
        EXPECT_EQ(h->store().getInt("kitchen", -1), 0);
        // Long enough for the one second fade to home and for the interstitial, which is asked for
        // a second after leaving.
        h->seconds(1.2);
        EXPECT_EQ(h->layerClass(), "Scene_Home");
        const auto sent = h->hostMessages();
        // Searched for rather than compared with the whole list, as leaving may send other
        // messages too.
        EXPECT_NE(std::find(sent.begin(), sent.end(), R"({"calling_method_name":"showSlot1","calling_method_params":{}})"),
                  sent.end());
    }
}

}  // namespace
}  // namespace eng::test
