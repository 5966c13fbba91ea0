/*
 * Builds the dusk picture and then polls the play limit from it. init() stops the music, queues
 * one voice line and schedules checkLimit(); the first check that finds a limit no longer reached
 * fades home. createAtStart() puts a blank layer in front while the pack is still on its way.
 */
#include "screens/rest.h"

#include "services/constants.h"
#include "services/corner.h"
#include "services/flow.h"
#include "services/play_limit.h"

namespace {
constexpr double kVoiceDelay = 1.5;
constexpr double kCheckEvery = 1.0;
// Stars that glow slowly over the house.
constexpr std::array<Vec2, 5> kStars{{{150, 540}, {330, 600}, {610, 585}, {820, 610}, {720, 505}}};
}  // namespace

std::unique_ptr<Scene> Scene_Rest::createScene() { return makeScene(create()); }

std::unique_ptr<Scene_Rest> Scene_Rest::create() {
    auto layer = std::make_unique<Scene_Rest>();
    if (!layer->init()) return nullptr;
    return layer;
}

std::unique_ptr<Scene> Scene_Rest::createAtStart() {
    if (packAvailable(kRestPack)) return flow().rest();
    auto wait = std::make_unique<Layer>("Scene_RestWaiting");
    // flow().rest() is called inside the callback, so the screen is not built before its pack is
    // in.
    wait->run(seq(untilPackIn(kRestPack),
                  call([] { director().replaceScene(flow().rest(), Transition::None, 0); })));
    return makeScene(std::move(wait));
}

bool Scene_Rest::init() {
    // The back key does nothing here: there is nowhere to go until the rest is over.
    setBackKeyHandler([] {});
    auto bg = Sprite::create("r_dusk.jpg");
    bg->setPosition(centerPos);
    addChild(std::move(bg), 0);
    for (size_t i = 0; i < kStars.size(); ++i) {
        auto star = Sprite::create("r_star.png");
        star->setPosition(kStars[i]);
        star->setOpacity(120);
        // The starts are 0, 0.6, 1.2, 1.8 and 2.4 s; one glow lasts 3.2 s, so no two stars pulse
        // together.
        double phase = 0.6 * double(i);
        star->run(seq(delay(phase), forever(seq(eng::fadeTo(255, 1.6), eng::fadeTo(120, 1.6)))));
        addChild(std::move(star), 1);
    }
    addChild(makeCornerHold(), 100);

    audio().stopMusic();
    run(seq(delay(kVoiceDelay), call([] { audio().playEffect("m_rest.mp3"); })));
    schedule([this] { checkLimit(); }, kCheckEvery);
    return true;
}

void Scene_Rest::checkLimit() {
    // Checks may go on during the one-second fade; the flag keeps a second one from replacing the
    // scene again.
    if (leaving_) return;
    PlayLimit* limit = PlayLimit::current();
    if (!limit || limit->reached()) return;
    leaving_ = true;
    director().replaceScene(flow().home(), Transition::Fade, 1.0);
}
