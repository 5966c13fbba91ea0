// An application that runs a given first scene: for tests and test programs, with or without
// GoogleTest.
#pragma once
#include <functional>
#include <memory>

#include "engine/engine.h"

namespace eng::test {

class TestApp : public Application {
public:
    explicit TestApp(std::function<std::unique_ptr<Scene>()> first) : first_(std::move(first)) {}
    bool applicationDidFinishLaunching() override {
        director().runWithScene(first_());
        return true;
    }
    void applicationDidEnterBackground() override { director().stopAnimation(); }
    void applicationWillEnterForeground() override { director().startAnimation(); }

private:
    std::function<std::unique_ptr<Scene>()> first_;
};

// The first scene of an application with nothing to show: one empty layer.
inline std::unique_ptr<Scene> blankScene() { return std::make_unique<Scene>(std::make_unique<Layer>()); }

}  // namespace eng::test
