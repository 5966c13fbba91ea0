#include "renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/log.h"

namespace eng::sdl {

namespace {

constexpr size_t kMaxTextTextures = 512;
constexpr float kAlignedEpsilon = 1e-3f;

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Color toColor(Color4f c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// True when the quad is an upright rectangle (possibly mirrored), so a plain copy draws it.
bool upright(const Vec2 c[4]) {
    auto same = [](float a, float b) { return std::fabs(a - b) < kAlignedEpsilon; };
    return same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Fonts& fonts) : r_(renderer), fonts_(fonts) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t) SDL_DestroyTexture(t);
    if (page_) SDL_DestroyTexture(page_);
}

void SdlRenderer::begin() {
    SDL_GetRendererOutputSize(r_, &outW_, &outH_);
    if (hasEngine()) design_ = director().designSize();
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return {p.x * float(outW_) / design_.w, (design_.h - p.y) * float(outH_) / design_.h};
}

SDL_Texture* SdlRenderer::texture(const Texture& t) {
    auto it = textures_.find(t.path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = IMG_LoadTexture(r_, t.path.c_str());
    if (!tex) debugLog("renderer: cannot load %s: %s", t.name.c_str(), IMG_GetError());
    textures_[t.path] = tex;
    return tex;
}

void SdlRenderer::drawTextured(SDL_Texture* tex, const Vec2 corners[4], float u0, float v0, float u1, float v1,
                               Color4f color, SDL_BlendMode blend) {
    SDL_Color col = toColor(color);
    if (col.a == 0) return;
    SDL_SetTextureBlendMode(tex, blend);
    if (upright(corners)) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_FPoint a = toPixels(corners[0]), b = toPixels(corners[2]);  // bottom-left, top-right
        int flip = SDL_FLIP_NONE;
        if ((b.x < a.x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((b.y > a.y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_Rect src{int(std::lround(std::min(u0, u1) * tw)), int(std::lround(std::min(v0, v1) * th)),
                     int(std::lround(std::fabs(u1 - u0) * tw)), int(std::lround(std::fabs(v1 - v0) * th))};
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {toPixels(corners[i]), col, uv[i]};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::drawQuad(const Quad& q) {
    if (!q.texture || q.texture->missing) return;
    SDL_Texture* tex = texture(*q.texture);
    if (!tex) return;
    drawTextured(tex, q.corners, q.u0, q.v0, q.u1, q.v1, q.color,
                 q.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::textTexture(const TextRun& t) {
    // Rendered at the window's pixel scale so that text stays sharp in a large window.
    float size = t.size * float(outH_) / design_.h;
    std::string key = t.font + '\n' + std::to_string(std::lround(size)) + '\n' + t.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    if (texts_.size() >= kMaxTextTextures) {
        // Labels that count (timers, wallets) make new strings every second; start afresh.
        for (auto& [k, tex] : texts_)
            if (tex) SDL_DestroyTexture(tex);
        texts_.clear();
    }
    SDL_Texture* tex = nullptr;
    if (TTF_Font* font = fonts_.get(t.font, size)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), {255, 255, 255, 255}, 0)) {
            tex = SDL_CreateTextureFromSurface(r_, s);
            SDL_FreeSurface(s);
        }
    }
    texts_[key] = tex;
    return tex;
}

void SdlRenderer::drawText(const TextRun& t) {
    if (t.text.empty() || t.box.w <= 0 || t.box.h <= 0) return;
    SDL_Texture* tex = textTexture(t);
    if (!tex) return;
    const Vec2 local[4] = {{0, 0}, {t.box.w, 0}, {t.box.w, t.box.h}, {0, t.box.h}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = t.transform.apply(local[i]);
    drawTextured(tex, corners, 0, 0, 1, 1, t.color, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::fill(Color4f c) {
    SDL_Color col = toColor(c);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRect(r_, nullptr);
}

SDL_Texture* SdlRenderer::pageTexture() {
    if (page_ && pageW_ == outW_ && pageH_ == outH_) return page_;
    if (page_) SDL_DestroyTexture(page_);
    page_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
    pageW_ = outW_;
    pageH_ = outH_;
    if (page_) SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_NONE);
    return page_;
}

// The old page is drawn into a texture, then folded along a vertical line that sweeps from the
// right edge to the left: left of the fold the page lies flat, the folded-over part shows its
// shaded back, and the new page is uncovered on the right with a shadow along the fold.
void SdlRenderer::drawPageTurn(double p, const std::function<void()>& drawOld,
                               const std::function<void()>& drawNew) {
    SDL_Texture* page = SDL_RenderTargetSupported(r_) ? pageTexture() : nullptr;
    SDL_Texture* screen = SDL_GetRenderTarget(r_);
    if (!page || screen || SDL_SetRenderTarget(r_, page) != 0) {
        Renderer::drawPageTurn(p, drawOld, drawNew);
        return;
    }
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    drawOld();
    SDL_SetRenderTarget(r_, nullptr);
    drawNew();

    const float W = float(outW_), H = float(outH_);
    const float fold = W * float(1 - std::clamp(p, 0.0, 1.0));
    const float backStart = std::max(0.f, 2 * fold - W);
    // Pieces of the page are plain copies: the software renderer's textured triangles can read past
    // a texture as large as the output.
    auto copy = [this, H](float x0, float x1, float pageX, SDL_RendererFlip flip) {
        if (x1 - x0 < 0.5f) return;
        SDL_Rect src{int(std::lround(pageX)), 0, int(std::lround(x1 - x0)), int(H)};
        SDL_FRect dst{x0, 0, x1 - x0, H};
        SDL_RenderCopyExF(r_, page_, &src, &dst, 0, nullptr, flip);
    };
    // Shading in narrow uniform strips: the software renderer's per-vertex colours are not reliable.
    auto gradient = [this, H](float x0, float x1, SDL_Color c0, SDL_Color c1) {
        if (x1 - x0 <= 0.f) return;
        constexpr int kStrips = 24;
        auto mix = [](Uint8 a, Uint8 b, float t) { return Uint8(std::lround(a + (b - a) * t)); };
        for (int i = 0; i < kStrips; ++i) {
            float t = (i + 0.5f) / kStrips;
            SDL_SetRenderDrawColor(r_, mix(c0.r, c1.r, t), mix(c0.g, c1.g, t), mix(c0.b, c1.b, t), mix(c0.a, c1.a, t));
            float a = x0 + (x1 - x0) * i / kStrips, b = x0 + (x1 - x0) * (i + 1) / kStrips;
            SDL_FRect strip{a, 0, b - a, H};
            SDL_RenderFillRectF(r_, &strip);
        }
    };
    SDL_SetTextureColorMod(page, 255, 255, 255);
    // The flat part of the old page.
    copy(0, backStart, 0, SDL_FLIP_NONE);
    // The shadow the lifted page casts on the new one.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    gradient(fold, fold + std::min({W - fold, fold - backStart, W * 0.06f}), {0, 0, 0, 140}, {0, 0, 0, 0});
    // The back of the folded part: the page mirrored about the fold, pale as paper, darker towards the crease.
    SDL_SetTextureColorMod(page, 225, 222, 215);
    copy(backStart, fold, fold, SDL_FLIP_HORIZONTAL);
    SDL_SetTextureColorMod(page, 255, 255, 255);
    gradient(backStart, fold, {250, 246, 236, 150}, {250, 246, 236, 90});  // paper showing through
    gradient(backStart, fold, {0, 0, 0, 0}, {0, 0, 0, 110});
}

bool SdlRenderer::savePng(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = std::string("cannot make the screenshot: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
    if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
        ok = false;
        error = "cannot write " + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng::sdl
