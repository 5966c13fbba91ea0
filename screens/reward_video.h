// Placeholder until the screen is built.
#pragma once
#include <memory>

#include "app/engine.h"

class Reward_Video : public Layer {
public:
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Reward_Video> create() {
        auto l = std::make_unique<Reward_Video>();
        l->run(seq(delay(0.5), call([] { director().popScene(); })));
        return l;
    }
};
