// Placeholder until the room is built.
#pragma once
#include <memory>

#include "app/engine.h"

class Scene_Bed_Cleanup : public Layer {
public:
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Scene_Bed_Cleanup> create() { return std::make_unique<Scene_Bed_Cleanup>(); }
};
