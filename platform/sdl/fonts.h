// TrueType fonts from the assets folder, opened once per file and size, and label measurement
// with them.
#pragma once
#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "engine/render.h"

namespace eng::sdl {

class Fonts : public TextMeasure {
public:
    explicit Fonts(std::string assetsDir);
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ready() const { return ready_; }
    // The font at a point size (rounded to whole points), or null (one log line per missing font).
    TTF_Font* get(const std::string& file, float size);
    // The size of the text's box: the widest line by the number of lines.
    Size measure(const std::string& font, float size, const std::string& text) override;

private:
    std::string dir_;
    bool ready_ = false;
    std::map<std::string, std::string> files_;  // each font file's bytes, read once
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace eng::sdl
