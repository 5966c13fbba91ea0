#include "app/app.h"

#include "screens/home.h"
#include "services/day_counter.h"
#include "services/messages.h"

namespace {
int musicState = 1;
}

int getMusicState() { return musicState; }
void setMusicState(int state) { musicState = state; }

AppDelegate::AppDelegate() { musicState = 1; }

bool AppDelegate::applicationDidFinishLaunching() {
    Director& d = director();
    d.setDisplayStats(false);
    d.setDesignResolution(kDesignWidth, kDesignHeight);  // exact fit: both axes stretched
    d.setAnimationInterval(1.0 / 60);
    messages::setMainThread();
    d.setFrameStartHook(messages::deliverQueued);
    DayCounter().countStart(store());
    d.runWithScene(Scene_Home::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { director().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { director().startAnimation(); }

std::unique_ptr<Application> nativeStart() {
    debugLogTagged("main", "native start: creating the application");
    return std::make_unique<AppDelegate>();
}
