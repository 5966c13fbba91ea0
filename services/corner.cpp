#include "services/corner.h"

#include "services/constants.h"
#include "services/flow.h"

namespace {

bool inCorner(Vec2 p) { return p.x >= 0 && p.x <= kCornerSize && p.y <= kDesignHeight && p.y >= kDesignHeight - kCornerSize; }

}  // namespace

std::unique_ptr<Node> makeCornerHold() {
    auto hold = std::make_unique<Node>();
    Node* self = hold.get();
    hold->setTouchHandlers({
        .began =
            [self](Vec2 p) {
                if (!inCorner(p)) return false;
                self->stopAllActions();
                self->run(seq(delay(kCornerHoldSeconds), call([] { openGrownups(); })));
                return true;
            },
        .moved =
            [self](Vec2 p) {
                if (!inCorner(p)) self->stopAllActions();
            },
        .ended = [self](Vec2) { self->stopAllActions(); },
    });
    return hold;
}

bool openGrownups() {
    Director& d = director();
    // A change already asked for (a second request before the push is made, a screen on its way
    // out) comes first.
    if (!flow().grownups || d.inTransition() || d.changePending()) return false;
    // In the browser the corner's pictures come with the screens' pack (asking fetches it first).
    if (!packAvailable(kScreensPack)) return false;
    if (Layer* top = d.runningLayer(); !top || top->name() == "Scene_Grownups") return false;
    d.pushScene(flow().grownups());
    return true;
}
