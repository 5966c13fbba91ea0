/*
 * A one-way flag set by startLeaving is tested when an unlessLeft step runs, not when it is
 * queued; goHome leaves the flag alone, so startLeaving has to come first.
 */
#include "services/screen.h"

#include "services/flow.h"
#include "services/messages.h"

bool Screen::startLeaving() {
    if (left_) return false;
    left_ = true;
    return true;
}

ActionPtr Screen::unlessLeft(std::function<void()> fn) {
    return call([this, fn = std::move(fn)] {
        if (!left_) fn();
    });
}

void Screen::goHome(std::function<void()> atHome) {
    director().replaceScene(flow().home(), Transition::Fade, 1.0);
    run(seq(delay(1.0), call([atHome = std::move(atHome)] {
                if (atHome) atHome();
                privateMessage("showSlot1");
            })));
}
