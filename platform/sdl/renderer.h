// The engine's renderer over an SDL_Renderer (a window's, or a software renderer on a surface).
// The design area (origin bottom-left) is stretched over the whole output, both axes scaled
// independently. Upright quads are plain copies; on the software renderer turned rectangles are
// rotated copies, which it does much faster than the textured triangles that draw other quads, and
// turned and scaled pictures are made once at each angle and size and kept (KeptCopies), so a sprite
// that swings or pulses costs a plain copy. Pictures without transparency are copied unblended when
// drawn at full opacity and colour, which costs a fraction of a blended copy. On the software
// renderer every image is converted once, when decoded, to the output's own pixel order (with
// alpha where it has transparency), so copies take SDL's straight paths.
// Decoded images are dropped as soon as no scene uses them.
#pragma once
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render.h"
#include "copies.h"
#include "engine/textures.h"
#include "fonts.h"

namespace eng::sdl {

// One SDL drawing call as the renderer made it, so that a benchmark can replay a frame's calls.
struct SdlCall {
    enum Kind { Clear, Target, Clip, Copy, Geometry, Fill } kind = Clear;
    SDL_Texture* texture = nullptr;  // Copy, Geometry; Target: null for the output
    bool opaque = false;             // Copy, Geometry: no pixel of the texture is transparent
    SDL_Rect src{};                  // Copy
    SDL_FRect dst{};                 // Copy; Fill and Clip (w = 0: the whole output, no clip)
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    double angle = 0;                // Copy: degrees clockwise about the centre of dst
    SDL_Color color{};               // Copy: colour and alpha modulation; Fill, Clear: the colour
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Vertex vertices[4]{};        // Geometry: a quad as two triangles (0 1 2, 0 2 3)
};

class SdlRenderer : public Renderer {
public:
    // outputFormat: the pixel format of the surface a software renderer draws on (a window's is
    // looked up); images are converted to it once.
    SdlRenderer(SDL_Renderer* renderer, Fonts& fonts, Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame: takes the output's current size; the output is cleared to black before the
    // first thing is drawn, unless that covers it all.
    void begin();
    // Ends a frame: clears the output if nothing was drawn. Call before showing or reading it.
    void end();
    void drawQuad(const Quad& q) override;
    void drawText(const TextRun& t) override;
    void fill(Color4f c) override;
    void drawPageTurn(double p, const std::function<void()>& drawOld,
                      const std::function<void()>& drawNew) override;
    // Only at the design size: pictures that cover the output are drawn cut by the changed parts,
    // and SDL places a scaled copy cut by a clip a fraction of a pixel from the whole one.
    bool keepsPicture() const override {
        return keepsPicture_ && pic_.w == int(design_.w) && pic_.h == int(design_.h);
    }
    void limitTo(const Rect* area) override;
    // The still copy is one picture of the output's size, kept while the output is the same
    // surface: only on a software renderer whose output surface is known.
    bool canKeepStill() const override;
    void keepStill() override;
    bool stillKept() const override;
    void fillFromStill() override;
    // Whether the output keeps its picture from frame to frame (a software renderer's own surface),
    // so that the director may have only what changed drawn again. Off by default.
    void setKeepsPicture(bool on) { keepsPicture_ = on; }
    // Whether the frame drew only some parts of the output, and which (output pixels): only
    // these need showing.
    bool drewPart() const { return drewPart_; }
    const std::vector<SDL_Rect>& partsDrawn() const { return parts_; }

    // The image's texture, decoded once; null when the file cannot be read.
    SDL_Texture* texture(const Texture& t);
    // True when the image is decoded and has no transparent or translucent pixel.
    bool opaque(const Texture& t) const;
    SDL_Renderer* sdl() const { return r_; }
    // Decoded images held, those of images no longer in use included until the next frame begins.
    size_t texturesLoaded() const { return textures_.size(); }
    // Rendered texts held.
    size_t textsLoaded() const { return texts_.size(); }
    // Decodes images the game has looked up but not yet drawn, until the time budget is spent:
    // called in the spare time after a frame, so a scene's first frame does not wait for decoding.
    // Returns the number decoded.
    int decodeQueued(double budgetMs);
    // Releases the decoded copies of images no scene uses any more, and texts not drawn for a while.
    void releaseUnused();
    // The device lost its textures' pixels (a graphics context lost and made again, render targets
    // reset): drops every texture held; the images still in use are decoded again in spare time or
    // when next drawn, the texts rendered again when next drawn.
    void reloadAll();
    // Draws trimmed images from a copy restored to their full canvas. Screenshots use it: compared
    // pixel for pixel, they must not depend on how a file is stored, and a scaled or rotated copy
    // of the smaller file samples its texels at other points.
    void setRestoreTrimmed(bool on) { restoreTrimmed_ = on; }
    // Whether turned rectangles are drawn by rotated copies (the default on the software renderer)
    // or, like sheared quads, by textured triangles.
    void setRotatedCopies(bool on) { rotatedCopies_ = on; }
    // The surface a software renderer draws on (a window's is looked up): blended copies are then
    // blended straight into it.
    void setOutputSurface(SDL_Surface* s) { output_ = s, outputGiven_ = s != nullptr; }
    // Whether blended copies go straight into the output surface (on by default where it is known).
    void setDirectBlend(bool on) { directBlend_ = on; }
    // Whether turned and scaled pictures are made once and kept (on by default on the software renderer).
    void setKeptCopies(bool on) { keepCopies_ = on && copies_; }
    const KeptCopies* keptCopies() const { return copies_.get(); }
    // The pixel formats images are converted to (unknown: left as decoded).
    Uint32 opaqueFormat() const { return opaqueFormat_; }
    Uint32 alphaFormat() const { return alphaFormat_; }
    // Appends every SDL drawing call made from now on to the list (null: stop).
    void setCallLog(std::vector<SdlCall>* log) { log_ = log; }
    // Reads the output back and writes it as a PNG file.
    bool savePng(const std::string& path, std::string& error);

private:
    struct Loaded {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool restored = false;  // a trimmed image on its full canvas
    };
    const Loaded& load(const Texture& t);
    SDL_FPoint toPixels(Vec2 design) const;
    void drawTextured(SDL_Texture* tex, const Vec2 corners[4], float u0, float v0, float u1, float v1,
                      Color4f color, SDL_BlendMode blend);
    SDL_Texture* textTexture(const TextRun& t);
    // A texture of the surface's pixels, in the output's order on the software renderer.
    SDL_Texture* makeTexture(SDL_Surface* s, bool opaque);
    void destroyTexture(SDL_Texture* t);
    bool blendDirect(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod);
    bool opaqueTexture(SDL_Texture* tex) const;
    // The SDL calls, logged when asked.
    void clear();
    void clearBeneath(const SDL_FRect* opaqueCover);
    void setTarget(SDL_Texture* target);
    void setClip(const SDL_FRect* clip);
    void copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_RendererFlip flip, SDL_Color mod,
              SDL_BlendMode blend, double angle = 0);
    void geometry(SDL_Texture* tex, const SDL_Vertex v[4], SDL_BlendMode blend);
    void fillRect(const SDL_FRect* rect, SDL_Color c, SDL_BlendMode blend);
    SDL_Texture* pageTexture();

    SDL_Renderer* r_;
    Fonts& fonts_;
    int outW_ = 1096, outH_ = 640;
    SDL_Rect pic_{0, 0, 1096, 640};  // where the picture lies in the output, kept in proportion
    bool letterboxed() const { return pic_.w != outW_ || pic_.h != outH_; }
    // Fills the bars beside the picture with a soft extension of its edges, where they may have
    // changed (a whole picture, or a part that reaches the edge next to them).
    void drawBars();
    SDL_Texture* barTexture(int i, int w, int h);
    SDL_Texture* bars_[2] = {nullptr, nullptr};
    int barW_[2] = {0, 0}, barH_[2] = {0, 0};
    long barsRead_ = -1000;
    const void* barsScene_ = nullptr;
    Size design_{1096, 640};
    std::unordered_map<const Texture*, Loaded> textures_;
    std::vector<std::weak_ptr<const Texture>> toDecode_;
    struct Text {
        SDL_Texture* texture = nullptr;
        long lastFrame = 0;  // the frame that last drew it
    };
    std::unordered_map<std::string, Text> texts_;
    long frame_ = 0;  // frames begun
    SDL_Texture* page_ = nullptr;
    int pageW_ = 0, pageH_ = 0;
    bool restoreTrimmed_ = false;
    bool rotatedCopies_ = false;  // turned rectangles by a rotated copy (the software renderer)
    bool software_ = false;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_UNKNOWN, alphaFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::unique_ptr<KeptCopies> copies_;
    bool keepCopies_ = false;
    SDL_Surface* output_ = nullptr;  // what a software renderer draws on, when known
    SDL_Surface* still_ = nullptr;   // the still layers as drawn on output_, in its pixel format
    const SDL_Surface* stillOf_ = nullptr;  // the output it was copied from
    bool outputGiven_ = false;
    bool directBlend_ = true;
    SDL_Rect clip_{0, 0, 1096, 640};  // the clip in force, in output pixels
    bool clearPending_ = false;
    bool keepsPicture_ = false;
    bool drewPart_ = false;
    std::vector<SDL_Rect> parts_;
    SDL_FRect part_{};            // the part being drawn, cleared before the first thing drawn in it
    bool partClearPending_ = false;
    bool clipped_ = false;
    std::vector<SdlCall>* log_ = nullptr;
};

}  // namespace eng::sdl
