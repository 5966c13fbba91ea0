// A sub-room's first frames must not wait for decoding: every image drawn from the frame that makes
// the basin, the tub, the fridge, the sink or the aquarium until a second after it is shown alone
// was decoded before that frame, while its hub was shown. What counts as drawn is what the scenes
// really draw, not the lists the hubs hold ahead, so an image missing from a list fails here.
#include <map>
#include <set>
#include <string>

#include "rooms/bedroom/aquarium.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/kitchen/kitchen.h"
#include "tests/rooms/bathroom/bathroom_support.h"

namespace eng::test {
namespace {

// Decodes as the window's renderer does: in the spare time after each frame, every image looked up
// and still in use; an image drawn before that is decoded on the spot. Decoded copies are dropped
// once their image is no longer used.
class DecodingRenderer : public Renderer {
public:
    using Decoded = std::map<const Texture*, std::weak_ptr<const Texture>>;

    void drawQuad(const Quad& q) override {
        drawn.push_back(q.texture);
        if (!isDecoded(decoded_, q.texture)) decoded_[q.texture] = q.texture->weak_from_this();
    }
    void drawText(const TextRun&) override {}
    void fill(Color4f) override {}
    void drawPageTurn(double, const std::function<void()>& drawOld, const std::function<void()>& drawNew) override {
        drawOld();
        drawNew();
    }
    void spareTime() {
        std::erase_if(decoded_, [](const auto& e) { return e.second.expired(); });
        for (auto& t : textures().takeQueued()) decoded_[t.get()] = t;
    }
    const Decoded& decoded() const { return decoded_; }
    static bool isDecoded(const Decoded& d, const Texture* t) {
        auto it = d.find(t);
        return it != d.end() && !it->second.expired();
    }

    std::vector<const Texture*> drawn;  // this frame's quads

private:
    Decoded decoded_;
};

// Taps the hub at the point and plays on, drawing every frame, until the scene it opens has been
// shown alone for a second; every image drawn from the frame that made that scene on must have
// been decoded before that frame.
void expectEntryDecodedAhead(Harness& h, Vec2 tap, const std::string& opened) {
    DecodingRenderer r;
    auto frame = [&] {
        r.drawn.clear();
        h.runtime().frame(&r);
        r.spareTime();
    };
    frame();
    const Scene* hub = h.scene();
    const std::string hubClass = h.layerClass();
    h.engine().director.queueTouch(Director::TouchPhase::Began, {tap.x, 640 - tap.y});
    DecodingRenderer::Decoded before;
    for (int i = 0; i < 3 * 60 && h.scene() == hub; ++i) {
        before = r.decoded();
        frame();
        if (i == 0) h.engine().director.queueTouch(Director::TouchPhase::Ended, {tap.x, 640 - tap.y});
    }
    ASSERT_EQ(h.layerClass(), opened) << "the tap on " << hubClass << " opened nothing";
    std::set<std::string> late, seen;
    auto check = [&] {
        for (const Texture* t : r.drawn) {
            seen.insert(t->name);
            if (!DecodingRenderer::isDecoded(before, t)) late.insert(t->name);
        }
    };
    check();  // the frame that made the scene
    while (h.engine().director.inTransition()) {
        frame();
        check();
    }
    for (int i = 0; i < 60; ++i) {
        frame();
        check();
    }
    EXPECT_EQ(h.layerClass(), opened);
    EXPECT_GT(seen.size(), 4u);
    for (const auto& name : late) ADD_FAILURE() << name << " is drawn on entering " << opened << " but was not decoded ahead";
}

template <class S>
Harness& started(std::unique_ptr<Harness>& h, std::map<std::string, int> stored) {
    h = std::make_unique<Harness>([] { return std::make_unique<TestApp>([] { return S::createScene(); }); },
                                  HarnessOptions{.launch = false});
    for (auto& [key, value] : stored) h->store().setInt(key, value);
    h->runtime().launch();
    return *h;
}

TEST(SubRoomEntry, EveryImageOfASubRoomsFirstSecondIsDecodedWhileItsHubIsShown) {
    struct Case {
        std::string opened;
        std::function<void()> run;
    };
    std::unique_ptr<Harness> h;
    const std::vector<Case> cases = {
        {"Scene_Fridge", [&] {
             Harness& k = started<Scene_Kitchen>(h, {{"kitchen", 0}});
             k.seconds(14);  // past the story card
             expectEntryDecodedAhead(k, {978, 370}, "Scene_Fridge");
         }},
        {"Scene_sink", [&] {
             Harness& k = started<Scene_Kitchen>(h, {{"kitchen", 1}});
             k.seconds(1);
             expectEntryDecodedAhead(k, {448, 380}, "Scene_sink");
         }},
        {"Scene_basin", [&] {
             // The room is cleaned first: the basin opens only from a clean room.
             Room<Scene_Bathroom, BathroomView> f;
             auto s = f.s();
             f.h.seconds(14.7);
             f.killGerms();
             f.h.seconds(kFirstToolIn);
             f.useUp(s->sponge(), {s->stain(0), s->stain(1), s->stain(2), s->stain(3)});
             f.h.seconds(kNextToolIn);
             f.useUp(s->duster(), {s->smudge(0), s->smudge(1)}, kDusterReach);
             f.h.seconds(3);
             expectEntryDecodedAhead(f.h, f.centre(s->picture(0)), "Scene_basin");
         }},
        {"Scene_tub", [&] {
             Harness& b = started<Scene_Bathroom>(h, {{"bathroom", 1}});
             b.seconds(2);
             expectEntryDecodedAhead(b, {678, 290}, "Scene_tub");
         }},
        {"Scene_Aquarium", [&] {
             Harness& b = started<Scene_Bed_Cleanup>(h, {});
             b.seconds(9);  // past the story card
             expectEntryDecodedAhead(b, {628, 320}, "Scene_Aquarium");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        c.run();
    }
}

}  // namespace
}  // namespace eng::test
