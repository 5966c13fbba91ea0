/*
 * Pops itself off the scene stack half a second after init, and holds a handler that turns a host
 * reply into stored results.
 */
#include "screens/reward_video.h"

#include <string>

#include "services/constants.h"

std::unique_ptr<Scene> Reward_Video::createScene() { return makeScene(create()); }

std::unique_ptr<Reward_Video> Reward_Video::create() {
    auto layer = std::make_unique<Reward_Video>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Reward_Video::init() {
    run(seq(delay(0.5), call([] { director().popScene(); })));
    return true;
}

// Only a map whose test_response entry is a string fills response; anything else leaves it empty
// and is stored as not watched.
void Reward_Video::gameTestMethod(Node*, const HostValue& value) {
    std::string response;
    if (auto* map = std::get_if<HostValue::Map>(&value.v)) {
        auto it = map->find("test_response");
        if (it != map->end())
            if (auto* text = std::get_if<std::string>(&it->second.v)) response = *text;
    }
    debugLog("Response sent from native: %s ,", response.c_str());
    auto label = Label::create(response, "Arial", 24);
    label->setPosition(centerPos);
    addChild(std::move(label), 11);
    if (response == "video_watched") {
        privateMessage("showSlot3");
        store().setBool("Video_Watched", true);
        // Written as a fixed 100, not added to a sum already there; the other branch leaves this
        // key alone.
        store().setInt(keys::pendingCoins, 100);
    } else {
        store().setBool("Video_Watched", false);
    }
    director().popScene();
}
