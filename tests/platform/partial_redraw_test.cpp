// Drawing only what changed: scripted play-throughs drawn every frame both ways, on a software
// renderer that keeps its picture and draws only the changed parts (filled from its copy of the
// still layers beneath them), and on one that draws the whole picture, must give the same pixels in
// every frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "platform/headless/script.h"
#include "platform/sdl/offscreen.h"
#include "tests/support/harness.h"

namespace eng::test {
namespace {

class BothWays : public ScriptTarget {
public:
    BothWays(Runtime& rt, sdl::Fonts& fonts) : rt_(rt), part_(fonts, 1096, 640), whole_(fonts, 1096, 640) {
        part_.renderer().setKeepsPicture(true);
    }
    bool ok() const { return part_.ok() && whole_.ok(); }
    void frame() override {
        rt_.frame([this] {
            ++frames_;
            for (sdl::Offscreen* o : {&part_, &whole_}) {
                o->renderer().begin();
                director().draw(o->renderer());
                if (o == &part_ && director().nodesDrawnFromStill() > 0) ++fromStill_;
                o->renderer().end();
                SDL_RenderFlush(o->renderer().sdl());
            }
            if (part_.renderer().drewPart()) ++partial_;
            if (!firstDifference_.empty()) return;
            SDL_Surface* a = part_.surface();
            SDL_Surface* b = whole_.surface();
            for (int y = 0; y < a->h && firstDifference_.empty(); ++y) {
                const Uint32* ra = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
                const Uint32* rb = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
                if (std::memcmp(ra, rb, size_t(a->w) * 4) == 0) continue;
                int x = 0;
                while (ra[x] == rb[x]) ++x;
                std::ostringstream s;
                s << "frame " << frames_ << " (" << director().runningLayer()->name() << "), pixel " << x << "," << y
                  << ": " << std::hex << ra[x] << " drawn in parts, " << rb[x] << " whole";
                firstDifference_ = s.str();
                std::string error;
                part_.renderer().savePng(::testing::TempDir() + "/parts.png", error);
                whole_.renderer().savePng(::testing::TempDir() + "/whole.png", error);
            }
        });
    }
    void background() override { rt_.background(); }
    void foreground() override { rt_.foreground(); }
    bool shot(const std::string&, std::string&) override { return true; }

    long frames_ = 0, partial_ = 0, fromStill_ = 0;
    std::string firstDifference_;

private:
    Runtime& rt_;
    sdl::Offscreen part_, whole_;
};

class PartialRedraw : public ::testing::TestWithParam<const char*> {};

TEST_P(PartialRedraw, EveryFrameIsTheWholePicture) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::ifstream f(resourcesDir() + "/../tests/scripts/" + GetParam() + ".script");
    ASSERT_TRUE(f) << GetParam();
    std::stringstream text;
    text << f.rdbuf();
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(text.str(), commands, error)) << error.message();

    std::string dir = ::testing::TempDir() + "/partial-redraw-" + GetParam();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    sdl::Fonts fonts(resourcesDir());
    RuntimeOptions o;
    o.assetsDir = resourcesDir();
    o.storePath = dir + "/store.json";
    o.logToStderr = false;
    o.text = &fonts;
    Runtime rt(o, [] { return nativeStart(); });
    rt.launch();
    BothWays target(rt, fonts);
    ASSERT_TRUE(target.ok());
    ScriptPlayer player(target, dir);  // shots are not written: the target draws every frame anyway
    ScriptResult r = player.play(commands);
    EXPECT_EQ(r.status, 0) << r.message;
    EXPECT_EQ(target.firstDifference_, "");
    // Most frames of play change only parts of the picture.
    EXPECT_GT(target.partial_, target.frames_ / 2) << target.partial_ << " of " << target.frames_;
    // And most of those fill the changed parts from the still layers' copy.
    EXPECT_GT(target.fromStill_, target.frames_ / 3) << target.fromStill_ << " of " << target.frames_;
}

INSTANTIATE_TEST_SUITE_P(Scripts, PartialRedraw,
                         ::testing::Values("first_play", "bedroom_playthrough", "dressup_playthrough", "kitchen_playthrough"));

}  // namespace
}  // namespace eng::test
