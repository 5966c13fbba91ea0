// The application object, the process-wide music flag and the native start hook.
#pragma once
#include <memory>

#include "app/engine.h"
#include "app/layout.h"

// 1 = background music on, 0 = off; not stored, so every start begins with music on.
int getMusicState();
void setMusicState(int state);

class AppDelegate : public Application {
public:
    AppDelegate();
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The native start hook: one log line under the tag "main", then the one application object.
std::unique_ptr<Application> nativeStart();
