/*
 * Opens fonts by file and whole point size and keeps each result, so drawing and measuring use the
 * same TTF_Font. All sizes of a file read one copy of its bytes. When no font opens, measuring
 * falls back to an estimate, so a label still gets a box.
 */
#include "fonts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/log.h"
#include "platform/sdl/files.h"

namespace eng::sdl {

Fonts::Fonts(std::string assetsDir) : dir_(std::move(assetsDir)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) debugLog("fonts: TrueType rendering unavailable: %s", TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts close before TTF_Quit, and files_ is destroyed only after this body, so the bytes
    // outlive the streams reading them.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* Fonts::get(const std::string& file, float size) {
    if (!ready_) return nullptr;
    int pt = std::max(1, int(std::lround(size)));
    auto key = std::make_pair(file, pt);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // The font reads its file as it draws: its bytes stay, one copy per file for every size.
    std::string& bytes = files_[file];
    SDL_RWops* rw = bytes.empty() ? openResource(dir_ + "/" + file, bytes)
                                  : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pt) : nullptr;
    if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    else debugLog("fonts: cannot open %s: %s", file.c_str(), TTF_GetError());
    // A failure is stored as null too, so later calls return at the lookup without opening or
    // logging again.
    fonts_[key] = font;
    return font;
}

Size Fonts::measure(const std::string& font, float size, const std::string& text) {
    TTF_Font* f = get(font, size);
    // Counts bytes, as one line: 4 bytes at size 20 give 44 by 24.
    if (!f) return {0.55f * size * float(text.size()), 1.2f * size};
    std::istringstream in(text);
    int widest = 0, lines = 0;
    for (std::string line; std::getline(in, line);) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
    }
    lines = std::max(lines, 1);
    return {float(widest), float(TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f))};
}

}  // namespace eng::sdl
