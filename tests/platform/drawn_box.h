// Where a node is drawn in a window, read from the window's pixels: the box of the pixels that
// change when the node is hidden. For the tests that check the picture's proportions and that a
// touch lands where things are drawn.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/director.h"
#include "platform/sdl/desktop.h"

namespace eng::test {

inline std::vector<Uint32> windowPixels(sdl::Desktop& d, Director& director, int& w, int& h) {
    director.markDirty();
    d.renderer().begin();
    director.draw(d.renderer());
    d.renderer().end();
    SDL_GetRendererOutputSize(d.renderer().sdl(), &w, &h);
    std::vector<Uint32> px(size_t(w) * size_t(h));
    SDL_RenderReadPixels(d.renderer().sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

// Empty when hiding the node changes nothing.
inline SDL_Rect drawnBox(sdl::Desktop& d, Director& director, Node* n) {
    int w = 0, h = 0;
    const bool was = n->visible();
    n->setVisible(true);
    std::vector<Uint32> shown = windowPixels(d, director, w, h);
    n->setVisible(false);
    std::vector<Uint32> hidden = windowPixels(d, director, w, h);
    n->setVisible(was);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shown[size_t(y) * size_t(w) + size_t(x)] != hidden[size_t(y) * size_t(w) + size_t(x)]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace eng::test
