// Placeholder until the room is built.
#pragma once
#include <memory>

#include "app/engine.h"

class Scene_DressUp : public Layer {
public:
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Scene_DressUp> create() { return std::make_unique<Scene_DressUp>(); }
};
