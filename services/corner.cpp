#include "services/corner.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "services/constants.h"
#include "services/flow.h"

namespace {

// While the corner is held, a ring of dots fills around it, one dot at a time, from the first second
// on: a grown-up sees the hold is counting, while a child's tap shows nothing.
constexpr double kRingAfter = 1.0;
constexpr int kRingDots = 12;
constexpr float kRingRadius = 26;
constexpr Vec2 kRingCentre{kCornerSize / 2, kDesignHeight - kCornerSize / 2};

bool inCorner(Vec2 p) { return p.x >= 0 && p.x <= kCornerSize && p.y <= kDesignHeight && p.y >= kDesignHeight - kCornerSize; }

}  // namespace

std::unique_ptr<Node> makeCornerHold() {
    auto hold = std::make_unique<Node>();
    Node* self = hold.get();
    std::vector<Node*> dots;
    for (int i = 0; i < kRingDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        const double a = std::numbers::pi / 2 - 2 * std::numbers::pi * i / kRingDots;
        auto dot = Sprite::create("p_bubbles.png");
        dot->setPosition(kRingCentre + Vec2{float(kRingRadius * std::cos(a)), float(kRingRadius * std::sin(a))});
        dot->setScale(0.22f);
        dot->setVisible(false);
        dots.push_back(self->addChild(std::move(dot), 1));
    }
    auto stop = [self, dots] {
        self->stopAllActions();
        for (Node* d : dots) d->setVisible(false);
    };
    hold->setTouchHandlers({
        .began =
            [self, dots, stop](Vec2 p) {
                if (!inCorner(p)) return false;
                stop();
                std::vector<ActionPtr> steps;
                steps.push_back(delay(kRingAfter));
                const double step = (kCornerHoldSeconds - kRingAfter) / kRingDots;
                for (Node* d : dots) steps.push_back(seq(call([d] { d->setVisible(true); }), delay(step)));
                steps.push_back(call([stop] {
                    stop();
                    openGrownups();
                }));
                self->run(sequence(std::move(steps)));
                return true;
            },
        .moved =
            [stop](Vec2 p) {
                if (!inCorner(p)) stop();
            },
        .ended = [stop](Vec2) { stop(); },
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
