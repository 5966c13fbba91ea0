/*
 * Passes each message to the installed bridge, or to the desktop one when none is set.
 */
#include "engine/event.h"
#include "services/host_bridge.h"

#include <cstdio>

#include "engine/game_api.h"

namespace host {

namespace {
DesktopBridge gDesktop;
Bridge* gBridge = nullptr;
}  // namespace

Bridge& bridge() { return gBridge ? *gBridge : gDesktop; }
// The pointer is only borrowed: the bridge must live until another, or null, replaces it.
void setBridge(Bridge* b) { gBridge = b; }

bool send(const std::string& json) {
    if (hasEngine()) recorder().add("host", {{"json", json}});
    return bridge().send(json);
}

bool DesktopBridge::send(const std::string& json) {
    if (logToStderr()) std::fprintf(stderr, "host <- %s\n", json.c_str());
    return true;
}

}  // namespace host
