// Placeholder until the screen is built.
#pragma once
#include <memory>

#include "app/engine.h"

class Scene_Home : public Layer {
public:
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Scene_Home> create() { return std::make_unique<Scene_Home>(); }
};
