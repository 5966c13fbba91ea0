// Placeholder until the screen is built.
#pragma once
#include <memory>

#include "app/engine.h"

class Scene_Selection : public Layer {
public:
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Scene_Selection> create() { return std::make_unique<Scene_Selection>(); }
};
