#include <cstdio>

#include "engine/context.h"
#include "engine/log.h"
#include "services/host_bridge.h"

namespace host {

namespace {
DesktopBridge gDesktop;
Bridge* gBridge = nullptr;
}  // namespace

Bridge& bridge() { return gBridge ? *gBridge : gDesktop; }
void setBridge(Bridge* b) { gBridge = b; }

bool DesktopBridge::send(const std::string& json) {
    if (eng::logToStderr()) std::fprintf(stderr, "host <- %s\n", json.c_str());
    if (eng::hasEngine()) eng::recorder().add("host", {{"json", json}});
    return true;
}

}  // namespace host
