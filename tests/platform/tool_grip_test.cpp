// Every tool a finger carries works where it is drawn: the point a tool rubs, fills or squeezes at
// lies on an opaque pixel of its own picture, so a child rubbing the drawn tool over a stain cleans
// that stain and not one beside it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "rooms/bathroom/basin.h"
#include "rooms/bathroom/bathroom.h"
#include "rooms/bathroom/tub.h"
#include "rooms/bedroom/aquarium.h"
#include "rooms/bedroom/bed_cleanup.h"
#include "rooms/kitchen/fridge.h"
#include "rooms/kitchen/sink.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

// The opacity (0..255) of a resource picture at (x, y) of its full picture, origin top-left; a
// picture stored trimmed (trim.json) is transparent outside its stored part.
class Pictures {
public:
    Pictures() {
        std::ifstream in(resourcesDir() + "/trim.json");
        if (in) trim_ = nlohmann::json::parse(in);
    }
    // The full picture's size, or {0, 0} when it cannot be read.
    Vec2 size(const std::string& image) {
        Picture& p = load(image);
        return {float(p.fullW), float(p.fullH)};
    }
    int alphaAt(const std::string& image, int x, int y) {
        Picture& p = load(image);
        if (!p.surface) return 0;
        x -= p.offX;
        y -= p.offY;
        if (x < 0 || y < 0 || x >= p.surface->w || y >= p.surface->h) return 0;
        Uint32 px = static_cast<const Uint32*>(p.surface->pixels)[y * (p.surface->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(px, p.surface->format, &r, &g, &b, &a);
        return a;
    }

private:
    struct Picture {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
        int fullW = 0, fullH = 0, offX = 0, offY = 0;
    };
    Picture& load(const std::string& image) {
        auto it = cache_.find(image);
        if (it != cache_.end()) return it->second;
        Picture& p = cache_[image];
        if (SDL_Surface* raw = IMG_Load((resourcesDir() + "/" + image).c_str())) {
            p.surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(raw);
        }
        if (!p.surface) return p;
        p.fullW = p.surface->w;
        p.fullH = p.surface->h;
        if (trim_.contains(image)) {
            const auto& t = trim_[image];
            p.fullW = t[0], p.fullH = t[1], p.offX = t[2], p.offY = t[3];
        }
        return p;
    }
    nlohmann::json trim_;
    std::map<std::string, Picture> cache_;
};

TEST(CarriedTools, WorkOnAnOpaquePixelOfTheirOwnPicture) {
    struct Case {
        const char* layer;
        std::unique_ptr<Scene> (*make)();
        size_t tools;
    };
    const Case cases[] = {
        {"Scene_Fridge", Scene_Fridge::createScene, 1},       {"Scene_sink", Scene_sink::createScene, 4},
        {"Scene_Bathroom", Scene_Bathroom::createScene, 2},   {"Scene_basin", Scene_basin::createScene, 5},
        {"Scene_tub", Scene_tub::createScene, 4},             {"Scene_Bed_Cleanup", Scene_Bed_Cleanup::createScene, 1},
        {"Scene_Aquarium", Scene_Aquarium::createScene, 1},
    };
    Pictures pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        auto make = c.make;
        Harness h([make] { return std::make_unique<TestApp>([make] { return make(); }); });
        ASSERT_EQ(h.layerClass(), c.layer);
        auto* scene = h.layerAs<ActivityScene>();
        ASSERT_NE(scene, nullptr);
        const auto tools = scene->carriedTools();
        EXPECT_EQ(tools.size(), c.tools) << "every tool the scene lets a finger carry";
        for (const CarriedTool& t : tools) {
            const std::string image = t.sprite->imageName();
            SCOPED_TRACE(image);
            const Vec2 size = pictures.size(image);
            ASSERT_GT(size.x, 0) << "the picture cannot be read";
            // Held, a tool is upright at its own size, its centre at the finger plus the draw offset.
            const Vec2 fromCentre = t.grip.test - t.grip.draw;
            const int x = int(size.x / 2 + fromCentre.x), y = int(size.y / 2 - fromCentre.y);
            EXPECT_GE(pictures.alphaAt(image, x, y), 128)
                << "works " << fromCentre.x << ", " << fromCentre.y << " from the centre of its " << size.x << " x "
                << size.y << " picture";
        }
    }
}

}  // namespace
}  // namespace eng::test
