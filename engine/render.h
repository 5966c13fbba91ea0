// What the engine asks of a renderer. Coordinates handed over are design points (origin bottom-left);
// the runtime maps them to its window.
#pragma once
#include <functional>
#include <string>

#include "types.h"

namespace eng {

struct Texture;

enum class Blend { Alpha, Additive };

struct Quad {
    const Texture* texture = nullptr;
    Vec2 corners[4];          // bottom-left, bottom-right, top-right, top-left, in design points
    float u0 = 0, v0 = 0;     // texture coordinates of the top-left corner (0..1, v downwards)
    float u1 = 1, v1 = 1;     // and of the bottom-right corner
    Color4f color;            // tint and opacity
    Blend blend = Blend::Alpha;
};

struct TextRun {
    std::string font;         // font file name in the assets folder
    float size = 12;
    std::string text;
    Affine transform;         // label's local space (origin bottom-left of the text box) to design points
    Size box;                 // the text box size in the label's local space
    Color4f color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawQuad(const Quad& q) = 0;
    virtual void drawText(const TextRun& t) = 0;
    // Covers the whole design area with a colour (used by the fade transition).
    virtual void fill(Color4f c) = 0;
    // Whether the output keeps the last picture, so that only the parts that changed need drawing.
    // The director then limits drawing to one area (design points) after another, and ends with
    // null (a frame that changed nothing visible calls it with null alone); a renderer that keeps
    // nothing is always given the whole picture.
    virtual bool keepsPicture() const { return false; }
    virtual void limitTo(const Rect* /*area*/) {}
    // A renderer that keeps its picture may also keep one copy of the output as drawn so far in a
    // frame: the still layers beneath what moves. The director then fills each changed area from
    // the copy and draws again only the nodes above it. canKeepStill: whether it can now;
    // keepStill: copies the whole output as it stands; stillKept: whether the copy is still of the
    // output's size and kind; fillFromStill: fills the area drawing is limited to from the copy.
    virtual bool canKeepStill() const { return false; }
    virtual void keepStill() {}
    virtual bool stillKept() const { return false; }
    virtual void fillFromStill() {}
    // Draws a forward page turn at progress p (0..1): the old page turns away, showing the new one.
    // The default just cuts over at the middle.
    virtual void drawPageTurn(double p, const std::function<void()>& drawOld,
                              const std::function<void()>& drawNew) {
        if (p < 0.5) drawOld(); else drawNew();
    }
};

// Narrows a quad over an image's full picture to the part its trimmed file stores, and maps its
// texture coordinates onto the stored pixels; false when none of the stored part is shown. An
// untrimmed image's quad is left as it is.
bool cropToStored(const Texture& tex, Vec2 corners[4], float& u0, float& v0, float& u1, float& v1);

// Measures text for label content sizes.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Size measure(const std::string& font, float size, const std::string& text) = 0;
};

}  // namespace eng
