#include "services/screen.h"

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
