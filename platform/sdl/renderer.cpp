#include "renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/context.h"
#include "engine/log.h"
#include "platform/sdl/files.h"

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

namespace {

// The held copies of turned and scaled pictures take at most this much memory.
constexpr size_t kKeptCopiesBytes = size_t(64) << 20;

// The format with an alpha channel that shares the 32-bit format's colour masks; unknown if none.
Uint32 withAlpha(Uint32 format) {
    int bpp = 0;
    Uint32 r, g, b, a;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || SDL_BYTESPERPIXEL(format) != 4) return SDL_PIXELFORMAT_UNKNOWN;
    if (!a) a = ~(r | g | b);
    return SDL_MasksToPixelFormatEnum(32, r, g, b, a);
}

}  // namespace

// Blends a row of pixels with alpha onto pixels without, as SDL's software blend does: each channel
// (d (255 - a) >> 8) + (s a >> 8), a pixel at no alpha leaving d and one at full alpha copied.
static void blendRow(const Uint32* s, Uint32* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), k255 = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i a = _mm_srli_epi32(sp, 24);
        const __m128i opaque = _mm_cmpeq_epi32(a, full), clear = _mm_cmpeq_epi32(a, zero);
        // Four pixels all clear leave the output as it is, four all opaque replace it.
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both its 16-bit halves
        const __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
        auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(k255, a16)), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8));
        };
        __m128i r = _mm_packus_epi16(mix(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), alo),
                                     mix(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), ahi));
        r = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, r));
        r = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
    }
#endif
    for (; i < n; ++i) {
        const Uint32 sp = s[i], a = sp >> 24;
        if (a == 0) continue;
        if (a == 255) {
            d[i] = sp;
            continue;
        }
        const Uint32 dp = d[i];
        Uint32 r = 0;
        for (int sh = 0; sh < 24; sh += 8) {
            const Uint32 sc = (sp >> sh) & 255, dc = (dp >> sh) & 255;
            r |= (((dc * (255 - a)) >> 8) + ((sc * a) >> 8)) << sh;
        }
        d[i] = r | (sp & 0xff000000);
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Fonts& fonts, Uint32 outputFormat) : r_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    rotatedCopies_ = software_;
    if (!software_) return;
    // A window's software renderer draws on the window's own surface.
    if (outputFormat == SDL_PIXELFORMAT_UNKNOWN)
        if (SDL_Window* w = SDL_RenderGetWindow(r_))
            if (SDL_Surface* s = SDL_GetWindowSurface(w)) outputFormat = s->format->format;
    auto supported = [&info](Uint32 f) {
        return f != SDL_PIXELFORMAT_UNKNOWN && std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, f) !=
                                                   info.texture_formats + info.num_texture_formats;
    };
    Uint32 alpha = withAlpha(outputFormat);
    if (!supported(alpha) || !supported(outputFormat)) return;
    alphaFormat_ = alpha;
    opaqueFormat_ = outputFormat;
    copies_ = std::make_unique<KeptCopies>(r_, alphaFormat_, kKeptCopiesBytes);
    keepCopies_ = true;
}

SdlRenderer::~SdlRenderer() {
    copies_.reset();
    if (still_) SDL_FreeSurface(still_);
    for (auto& [k, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (page_) SDL_DestroyTexture(page_);
    for (SDL_Texture* b : bars_)
        if (b) SDL_DestroyTexture(b);
}

void SdlRenderer::destroyTexture(SDL_Texture* t) {
    if (!t) return;
    if (copies_) copies_->forget(t);
    SDL_DestroyTexture(t);
}

// On the software renderer, in the output's own pixel order (opaque pictures without an alpha
// channel), and streaming so that its pixels can be read to make turned and scaled copies.
SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* s, bool opaque) {
    if (alphaFormat_ == SDL_PIXELFORMAT_UNKNOWN) return SDL_CreateTextureFromSurface(r_, s);
    const Uint32 format = opaque ? opaqueFormat_ : alphaFormat_;
    SDL_Surface* c = s->format->format == format ? s : SDL_ConvertSurfaceFormat(s, format, 0);
    if (!c) return SDL_CreateTextureFromSurface(r_, s);
    SDL_Texture* t = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_STREAMING, c->w, c->h);
    if (t && SDL_UpdateTexture(t, nullptr, c->pixels, c->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (c != s) SDL_FreeSurface(c);
    return t ? t : SDL_CreateTextureFromSurface(r_, s);
}

void SdlRenderer::begin() {
    SDL_GetRendererOutputSize(r_, &outW_, &outH_);
    if (hasEngine()) design_ = director().designSize();
    // The picture in whole pixels: kept in proportion and centred, as the director maps touches.
    const Rect fit = Director::fitPicture(design_, {float(outW_), float(outH_)});
    pic_.w = std::clamp(int(std::lround(fit.w)), 1, std::max(outW_, 1));
    pic_.h = std::clamp(int(std::lround(fit.h)), 1, std::max(outH_, 1));
    pic_.x = (outW_ - pic_.w) / 2;
    pic_.y = (outH_ - pic_.h) / 2;
    SDL_RenderSetClipRect(r_, letterboxed() ? &pic_ : nullptr);
    clip_ = pic_;
    clipped_ = false;
    // A software renderer on a window draws straight into the window's surface.
    if (software_ && !outputGiven_)
        if (SDL_Window* w = SDL_RenderGetWindow(r_)) output_ = SDL_GetWindowSurface(w);
    clearPending_ = true;
    drewPart_ = false;
    parts_.clear();
    ++frame_;
    if (copies_) copies_->nextFrame();
    releaseUnused();
}

void SdlRenderer::releaseUnused() {
    // A text not drawn for this many frames is rendered again if it comes back.
    constexpr long kTextFrames = 120;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > kTextFrames) {
            destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            destroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::reloadAll() {
    if (copies_) copies_->clear();
    for (auto& [k, t] : textures_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (!t.owner.expired()) toDecode_.push_back(t.owner);
    }
    textures_.clear();
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    if (page_) SDL_DestroyTexture(page_);
    page_ = nullptr;
    pageW_ = pageH_ = 0;
    for (SDL_Texture*& b : bars_) {
        if (b) SDL_DestroyTexture(b);
        b = nullptr;
    }
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return {float(pic_.x) + p.x * float(pic_.w) / design_.w, float(pic_.y) + (design_.h - p.y) * float(pic_.h) / design_.h};
}

namespace {

// True when no pixel of the surface lets anything beneath show through.
bool surfaceOpaque(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) return true;
    if (s->format->BytesPerPixel != 4) return false;  // palettes and odd formats: assume not
    Uint32 amask = s->format->Amask;
    if (amask == 0) return true;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

}  // namespace

// Entries are keyed by the image's address. That is safe: images are made by make_shared, so an
// entry's weak reference keeps the image's memory from being reused until releaseUnused drops the
// entry, and an entry found for a live image is that image's.
const SdlRenderer::Loaded& SdlRenderer::load(const Texture& t) {
    if (auto it = textures_.find(&t); it != textures_.end()) return it->second;
    Loaded l;
    l.owner = t.weak_from_this();
    std::string bytes;
    SDL_RWops* rw = openResource(t.path, bytes);
    if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) {
        if (restoreTrimmed_ && t.trimmed() && s->w == t.trimW && s->h == t.trimH) {
            if (SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, s->format->format)) {
                SDL_FillRect(full, nullptr, 0);
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect at{t.trimX, t.trimY, s->w, s->h};
                SDL_BlitSurface(s, nullptr, full, &at);
                SDL_FreeSurface(s);
                s = full;
                l.restored = true;
            }
        }
        l.opaque = surfaceOpaque(s);
        l.texture = makeTexture(s, l.opaque);
        SDL_FreeSurface(s);
    }
    if (!l.texture) debugLog("renderer: cannot load %s: %s", t.name.c_str(), IMG_GetError());
    return textures_[&t] = l;
}

SDL_Texture* SdlRenderer::texture(const Texture& t) { return load(t).texture; }

bool SdlRenderer::opaque(const Texture& t) const {
    auto it = textures_.find(&t);
    return it != textures_.end() && it->second.opaque;
}

int SdlRenderer::decodeQueued(double budgetMs) {
    if (hasEngine())
        for (auto& t : textures().takeQueued()) toDecode_.push_back(t);
    if (toDecode_.empty()) return 0;
    Uint64 start = SDL_GetPerformanceCounter();
    double perMs = double(SDL_GetPerformanceFrequency()) / 1000;
    int done = 0;
    size_t i = 0;
    for (; i < toDecode_.size(); ++i) {
        if (double(SDL_GetPerformanceCounter() - start) / perMs >= budgetMs) break;
        auto t = toDecode_[i].lock();
        if (!t) continue;
        if (textures_.count(t.get())) continue;
        load(*t);
        ++done;
    }
    toDecode_.erase(toDecode_.begin(), toDecode_.begin() + long(i));
    return done;
}

bool SdlRenderer::opaqueTexture(SDL_Texture* tex) const {
    for (const auto& [k, l] : textures_)
        if (l.texture == tex) return l.opaque;
    return false;
}

void SdlRenderer::end() {
    clearBeneath(nullptr);
    if (letterboxed()) drawBars();
}

SDL_Texture* SdlRenderer::barTexture(int i, int w, int h) {
    if (bars_[i] && barW_[i] == w && barH_[i] == h) return bars_[i];
    if (bars_[i]) SDL_DestroyTexture(bars_[i]);
    bars_[i] = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    barW_[i] = w, barH_[i] = h;
    if (bars_[i]) {
        SDL_SetTextureBlendMode(bars_[i], SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(bars_[i], SDL_ScaleModeLinear);
    }
    return bars_[i];
}

// Each bar continues the picture's edge next to it outwards, ever more blurred and darker, so a
// room's wall and floor run on softly to the window's edge instead of ending at black. Made from
// the edge's pixels as drawn; a renderer that keeps its picture makes it again only when something
// drawn reaches that edge, one that does not (a graphics device) at most every half second or when
// the scene changes, and draws the bars it made meanwhile.
void SdlRenderer::drawBars() {
    const bool sides = pic_.x > 0;
    const int len = sides ? pic_.h : pic_.w;
    SDL_Rect bar[2];
    if (sides) {
        bar[0] = {0, 0, pic_.x, outH_};
        bar[1] = {pic_.x + pic_.w, 0, outW_ - pic_.x - pic_.w, outH_};
    } else {
        bar[0] = {0, 0, outW_, pic_.y};
        bar[1] = {0, pic_.y + pic_.h, outW_, outH_ - pic_.y - pic_.h};
    }
    bool edgeDrawn = !drewPart_;
    for (const SDL_Rect& p : parts_)
        if (sides ? p.x <= pic_.x || p.x + p.w >= pic_.x + pic_.w : p.y <= pic_.y || p.y + p.h >= pic_.y + pic_.h)
            edgeDrawn = true;
    if (!edgeDrawn || len <= 0) return;
    const void* scene = hasEngine() ? director().runningScene() : nullptr;
    const bool read = software_ || frame_ - barsRead_ >= 30 || scene != barsScene_;
    constexpr int kSteps = 8;
    SDL_RenderSetClipRect(r_, nullptr);
    bool made = false;
    for (int i = 0; i < 2; ++i) {
        if (bar[i].w <= 0 || bar[i].h <= 0) continue;
        const int tw = sides ? kSteps : len, th = sides ? len : kSteps;
        const bool fresh = !bars_[i] || barW_[i] != tw || barH_[i] != th;
        SDL_Texture* t = barTexture(i, tw, th);
        if (!t) continue;
        if (read || fresh) {
            const SDL_Rect edge = sides ? SDL_Rect{i == 0 ? pic_.x : pic_.x + pic_.w - 1, pic_.y, 1, len}
                                        : SDL_Rect{pic_.x, i == 0 ? pic_.y : pic_.y + pic_.h - 1, len, 1};
            std::vector<Uint32> line(static_cast<size_t>(len));
            if (SDL_RenderReadPixels(r_, &edge, SDL_PIXELFORMAT_ARGB8888, line.data(), sides ? 4 : len * 4) != 0) continue;
            // Running sums of each channel along the edge, for box blurs of any width.
            std::vector<long> sum[3];
            for (int c = 0; c < 3; ++c) {
                sum[c].assign(size_t(len) + 1, 0);
                for (int k = 0; k < len; ++k) sum[c][size_t(k) + 1] = sum[c][size_t(k)] + long((line[size_t(k)] >> (16 - 8 * c)) & 255);
            }
            std::vector<Uint32> out(size_t(tw) * size_t(th));
            for (int j = 0; j < kSteps; ++j) {
                const int radius = std::max(1, len * (j + 1) / 48);
                const float shade = 0.94f - 0.03f * float(j);
                const int step = i == 0 ? kSteps - 1 - j : j;  // j counts outwards from the picture
                for (int k = 0; k < len; ++k) {
                    const int a = std::max(0, k - radius), b = std::min(len, k + radius + 1);
                    Uint32 px = 0xff000000u;
                    for (int c = 0; c < 3; ++c)
                        px |= Uint32(float(sum[c][size_t(b)] - sum[c][size_t(a)]) / float(b - a) * shade) << (16 - 8 * c);
                    out[sides ? size_t(k) * kSteps + size_t(step) : size_t(step) * size_t(len) + size_t(k)] = px;
                }
            }
            SDL_UpdateTexture(t, nullptr, out.data(), tw * 4);
            made = true;
        }
        SDL_RenderCopy(r_, t, nullptr, &bar[i]);
        if (drewPart_) parts_.push_back(bar[i]);
    }
    if (made) {
        barsRead_ = frame_;
        barsScene_ = scene;
    }
    SDL_RenderSetClipRect(r_, &pic_);
}

void SdlRenderer::limitTo(const Rect* area) {
    if (partClearPending_) clearBeneath(nullptr);  // a part in which nothing was drawn is still cleared
    // From the first call on, the frame draws parts of the kept picture (perhaps none).
    drewPart_ = true;
    clearPending_ = false;
    if (!area) {
        setClip(nullptr);
        return;
    }
    // The part in whole pixels, rounded outwards.
    SDL_FPoint a = toPixels({area->x, area->y + area->h}), b = toPixels({area->x + area->w, area->y});
    int x0 = std::max(pic_.x, int(std::floor(a.x))), y0 = std::max(pic_.y, int(std::floor(a.y)));
    int x1 = std::min(pic_.x + pic_.w, int(std::ceil(b.x))), y1 = std::min(pic_.y + pic_.h, int(std::ceil(b.y)));
    if (x1 <= x0 || y1 <= y0) {
        part_ = {0, 0, 0, 0};
        setClip(&part_);
        return;
    }
    parts_.push_back({x0, y0, x1 - x0, y1 - y0});
    part_ = {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    setClip(&part_);
    partClearPending_ = true;
}

namespace {

// Copies a rectangle of 4-byte pixels between two surfaces of the same size and format.
void copyPixels(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    if (SDL_MUSTLOCK(to)) SDL_LockSurface(to);
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch + r.x * 4,
                    static_cast<const Uint8*>(from->pixels) + y * from->pitch + r.x * 4, size_t(r.w) * 4);
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
}

}  // namespace

bool SdlRenderer::canKeepStill() const {
    return software_ && output_ && output_->format->BytesPerPixel == 4 && keepsPicture() && SDL_GetRenderTarget(r_) == nullptr;
}

void SdlRenderer::keepStill() {
    if (!canKeepStill()) return;
    clearBeneath(nullptr);
    if (still_ && (still_->w != output_->w || still_->h != output_->h || still_->format->format != output_->format->format)) {
        SDL_FreeSurface(still_);
        still_ = nullptr;
    }
    if (!still_) still_ = SDL_CreateRGBSurfaceWithFormat(0, output_->w, output_->h, 32, output_->format->format);
    stillOf_ = nullptr;
    if (!still_) return;
    SDL_RenderFlush(r_);  // what SDL still holds is drawn first
    copyPixels(output_, still_, {0, 0, output_->w, output_->h});
    stillOf_ = output_;
}

bool SdlRenderer::stillKept() const {
    return still_ && stillOf_ && stillOf_ == output_ && still_->w == output_->w && still_->h == output_->h &&
           still_->format->format == output_->format->format;
}

void SdlRenderer::fillFromStill() {
    if (!stillKept() || !partClearPending_) return;
    // The part is covered whole: it needs no clearing.
    partClearPending_ = false;
    SDL_Rect to{int(part_.x), int(part_.y), int(part_.w), int(part_.h)};
    const SDL_Rect out{0, 0, output_->w, output_->h};
    if (!SDL_IntersectRect(&to, &out, &to)) return;
    SDL_RenderFlush(r_);
    copyPixels(still_, output_, to);
}

void SdlRenderer::clearBeneath(const SDL_FRect* opaqueCover) {
    if (partClearPending_) {
        partClearPending_ = false;
        const SDL_FRect& p = part_;
        if (!opaqueCover || opaqueCover->x > p.x || opaqueCover->y > p.y || opaqueCover->x + opaqueCover->w < p.x + p.w ||
            opaqueCover->y + opaqueCover->h < p.y + p.h)
            fillRect(&p, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
        return;
    }
    if (!clearPending_) return;
    clearPending_ = false;
    // The first thing drawn hides the whole output: clearing it first would be a wasted pass. (The
    // bars beside a picture kept in proportion are drawn over at the end.)
    if (opaqueCover && !clipped_ && opaqueCover->x <= float(pic_.x) && opaqueCover->y <= float(pic_.y) &&
        opaqueCover->x + opaqueCover->w >= float(pic_.x + pic_.w) && opaqueCover->y + opaqueCover->h >= float(pic_.y + pic_.h))
        return;
    clear();
}

void SdlRenderer::clear() {
    if (log_) log_->push_back({.kind = SdlCall::Clear, .color = {0, 0, 0, 255}});
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    clearBeneath(nullptr);
    if (log_) log_->push_back({.kind = SdlCall::Target, .texture = target});
    SDL_SetRenderTarget(r_, target);
}

void SdlRenderer::setClip(const SDL_FRect* clip) {
    if (log_) log_->push_back({.kind = SdlCall::Clip, .dst = clip ? *clip : SDL_FRect{}});
    clipped_ = clip != nullptr;
    if (!clip) {
        // Nothing is drawn on the bars beside a picture kept in proportion but the bars.
        SDL_RenderSetClipRect(r_, letterboxed() ? &pic_ : nullptr);
        clip_ = pic_;
        return;
    }
    SDL_Rect r{int(std::lround(clip->x)), int(std::lround(clip->y)), 0, 0};
    r.w = int(std::lround(clip->x + clip->w)) - r.x;
    r.h = int(std::lround(clip->y + clip->h)) - r.y;
    SDL_RenderSetClipRect(r_, &r);
    SDL_IntersectRect(&r, &pic_, &clip_);
}

// An unscaled blended copy of a picture with transparency at full colour and opacity, blended
// straight into a window's surface (no alpha of its own) four pixels at a time: SDL's own blend of
// such a copy takes a pixel at a time. The same arithmetic as SDL's there (blendRow), so either
// draws the same pixels.
bool SdlRenderer::blendDirect(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod) {
    if (!output_ || !directBlend_ || alphaFormat_ != SDL_PIXELFORMAT_ARGB8888 || SDL_GetRenderTarget(r_) ||
        (mod.r & mod.g & mod.b & mod.a) != 255)
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    const SDL_PixelFormat* of = output_->format;
    // An output with alpha of its own (a screenshot's surface) SDL blends by another rule.
    if (of->BytesPerPixel != 4 || of->Rmask != 0xff0000 || of->Gmask != 0xff00 || of->Bmask != 0xff || of->Amask)
        return false;
    SDL_Rect to;
    if (!SDL_IntersectRect(&dst, &clip_, &to)) return true;  // nothing of it shows
    SDL_Rect out{0, 0, output_->w, output_->h};
    if (!SDL_IntersectRect(&to, &out, &to)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    SDL_RenderFlush(r_);  // what SDL still holds is drawn first
    if (SDL_MUSTLOCK(output_)) SDL_LockSurface(output_);
    const int sx = src.x + to.x - dst.x, sy = src.y + to.y - dst.y;
    for (int y = 0; y < to.h; ++y) {
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + (sy + y) * pitch) + sx;
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) + (to.y + y) * output_->pitch) + to.x;
        blendRow(s, d, to.w);
    }
    if (SDL_MUSTLOCK(output_)) SDL_UnlockSurface(output_);
    SDL_UnlockTexture(tex);
    return true;
}

void SdlRenderer::copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_RendererFlip flip,
                       SDL_Color mod, SDL_BlendMode blend, double angle) {
    // The software renderer places a copy at whole pixels, its size cut to whole pixels too.
    const SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (keepCopies_ && (angle != 0 || flip != SDL_FLIP_NONE || whole.w != src.w || whole.h != src.h)) {
        SDL_Rect at = whole;
        SDL_Texture* kept = angle != 0 ? copies_->turned(tex, src, dst.x + dst.w / 2, dst.y + dst.h / 2, dst.w, dst.h,
                                                         angle, flip, at)
                                       : copies_->scaled(tex, src, whole.w, whole.h, flip);
        if (kept) {
            // A turned copy has transparent corners, whatever the picture.
            if (angle != 0 && blend == SDL_BLENDMODE_NONE) blend = SDL_BLENDMODE_BLEND;
            const SDL_FRect to{float(at.x), float(at.y), float(at.w), float(at.h)};
            clearBeneath(blend == SDL_BLENDMODE_NONE && SDL_GetRenderTarget(r_) == nullptr ? &to : nullptr);
            const SDL_Rect all{0, 0, at.w, at.h};
            if (log_)
                log_->push_back({.kind = SdlCall::Copy, .texture = kept, .opaque = blend == SDL_BLENDMODE_NONE,
                                 .src = all, .dst = to, .color = mod, .blend = blend});
            if (blend == SDL_BLENDMODE_BLEND && blendDirect(kept, all, at, mod)) return;
            SDL_SetTextureBlendMode(kept, blend);
            SDL_SetTextureColorMod(kept, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(kept, mod.a);
            SDL_RenderCopy(r_, kept, &all, &at);
            return;
        }
    }
    clearBeneath(blend == SDL_BLENDMODE_NONE && angle == 0 && SDL_GetRenderTarget(r_) == nullptr ? &dst : nullptr);
    if (log_)
        log_->push_back({.kind = SdlCall::Copy, .texture = tex, .opaque = opaqueTexture(tex), .src = src, .dst = dst,
                         .flip = flip, .angle = angle, .color = mod, .blend = blend});
    if (angle == 0 && flip == SDL_FLIP_NONE && blend == SDL_BLENDMODE_BLEND && whole.w == src.w && whole.h == src.h &&
        blendDirect(tex, src, whole, mod))
        return;
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(tex, mod.a);
    if (angle != 0) {
        SDL_ScaleMode m;
        SDL_GetTextureScaleMode(tex, &m);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(r_, tex, &src, &dst, angle, nullptr, flip);
        // A window's renderer draws its calls in batches and reads the sampling when it draws.
        SDL_RenderFlush(r_);
        SDL_SetTextureScaleMode(tex, m);
        return;
    }
    SDL_RenderCopyExF(r_, tex, &src, &dst, angle, nullptr, flip);
}

void SdlRenderer::geometry(SDL_Texture* tex, const SDL_Vertex v[4], SDL_BlendMode blend) {
    clearBeneath(nullptr);
    if (log_) {
        SdlCall c{.kind = SdlCall::Geometry, .texture = tex, .opaque = opaqueTexture(tex), .blend = blend};
        std::copy(v, v + 4, c.vertices);
        log_->push_back(c);
    }
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::fillRect(const SDL_FRect* rect, SDL_Color c, SDL_BlendMode blend) {
    clearBeneath(nullptr);
    if (log_) log_->push_back({.kind = SdlCall::Fill, .dst = rect ? *rect : SDL_FRect{}, .color = c, .blend = blend});
    SDL_SetRenderDrawBlendMode(r_, blend);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    if (rect) SDL_RenderFillRectF(r_, rect);
    else SDL_RenderFillRect(r_, nullptr);
}

void SdlRenderer::drawTextured(SDL_Texture* tex, const Vec2 corners[4], float u0, float v0, float u1, float v1,
                               Color4f color, SDL_BlendMode blend) {
    SDL_Color col = toColor(color);
    if (col.a == 0) return;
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
        copy(tex, src, dst, SDL_RendererFlip(flip), col, blend);
        return;
    }
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i]);
    if (rotatedCopies_) {
        // A turned rectangle (no shear) is a rotated copy about its centre, which the software
        // renderer draws several times faster than two textured triangles. In the copy's own frame
        // the bottom edge runs right and the left edge up; a mirrored quad is that frame flipped.
        const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y, fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;
        const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        const bool rectangle = w > 0 && h > 0 && std::fabs(ex * fx + ey * fy) < kAlignedEpsilon * w * h &&
                               std::fabs(p[0].x + ex + fx - p[2].x) < 0.01f && std::fabs(p[0].y + ey + fy - p[2].y) < 0.01f;
        if (rectangle) {
            const bool mirrored = ex * fy - ey * fx > 0;
            const double angle = std::atan2(mirrored ? -ey : ey, mirrored ? -ex : ex) * 180 / M_PI;
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            int flip = SDL_FLIP_NONE;
            if ((u1 < u0) != mirrored) flip |= SDL_FLIP_HORIZONTAL;
            if (v1 < v0) flip |= SDL_FLIP_VERTICAL;
            SDL_Rect src{int(std::lround(std::min(u0, u1) * tw)), int(std::lround(std::min(v0, v1) * th)),
                         int(std::lround(std::fabs(u1 - u0) * tw)), int(std::lround(std::fabs(v1 - v0) * th))};
            if (src.w <= 0 || src.h <= 0) return;
            const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
            copy(tex, src, {cx - w / 2, cy - h / 2, w, h}, SDL_RendererFlip(flip), col, blend, angle);
            return;
        }
    }
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], col, uv[i]};
    geometry(tex, v, blend);
}


void SdlRenderer::drawQuad(const Quad& q) {
    if (!q.texture || q.texture->missing) return;
    const Loaded& l = load(*q.texture);
    if (!l.texture) return;
    Vec2 corners[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
    float u0 = q.u0, v0 = q.v0, u1 = q.u1, v1 = q.v1;
    if (!l.restored && !cropToStored(*q.texture, corners, u0, v0, u1, v1)) return;
    SDL_BlendMode blend = q.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Color c = toColor(q.color);
    // An opaque picture at full opacity and colour covers what is beneath exactly as a blend would.
    if (l.opaque && q.blend == Blend::Alpha && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)
        blend = SDL_BLENDMODE_NONE;
    drawTextured(l.texture, corners, u0, v0, u1, v1, q.color, blend);
}

SDL_Texture* SdlRenderer::textTexture(const TextRun& t) {
    // Rendered at the window's pixel scale so that text stays sharp in a large window.
    float size = t.size * float(pic_.h) / design_.h;
    std::string key = t.font + '\n' + std::to_string(std::lround(size)) + '\n' + t.text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    if (texts_.size() >= kMaxTextTextures) {
        // Labels that count (timers, wallets) make new strings every second; start afresh.
        for (auto& [k, text] : texts_) destroyTexture(text.texture);
        texts_.clear();
    }
    SDL_Texture* tex = nullptr;
    if (TTF_Font* font = fonts_.get(t.font, size)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), {255, 255, 255, 255}, 0)) {
            tex = makeTexture(s, false);
            SDL_FreeSurface(s);
        }
    }
    texts_[key] = {tex, frame_};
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
    if (col.a == 0) return;
    if (col.r == 0 && col.g == 0 && col.b == 0) {
        // Black at alpha a darkens every pixel by 1 - a: multiplying is the faster way to the same picture.
        Uint8 k = Uint8(255 - col.a);
        fillRect(nullptr, {k, k, k, 255}, SDL_BLENDMODE_MOD);
        return;
    }
    fillRect(nullptr, col, SDL_BLENDMODE_BLEND);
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

// The old page is folded along a vertical line that sweeps from the right edge to the left: left
// of the fold the page lies flat, the folded-over part shows its shaded back, and the new page is
// uncovered on the right with a shadow along the fold. Each page is drawn only where it shows: the
// new page right of the fold, the flat old page straight onto the output, and into a texture only
// the strip of the old page that the folded part mirrors.
void SdlRenderer::drawPageTurn(double p, const std::function<void()>& drawOld,
                               const std::function<void()>& drawNew) {
    SDL_Texture* page = SDL_RenderTargetSupported(r_) ? pageTexture() : nullptr;
    if (!page || SDL_GetRenderTarget(r_)) {
        Renderer::drawPageTurn(p, drawOld, drawNew);
        return;
    }
    // In the picture's own place in the output (X0, Y0), W x H.
    const float X0 = float(pic_.x), Y0 = float(pic_.y), W = float(pic_.w), H = float(pic_.h);
    const float fold = X0 + std::round(W * float(1 - std::clamp(p, 0.0, 1.0)));
    const float backStart = std::max(X0, 2 * fold - (X0 + W));
    const float backW = fold - backStart;

    if (fold < X0 + W) {
        SDL_FRect right{fold, Y0, X0 + W - fold, H};
        setClip(&right);
        drawNew();
    }
    if (backStart > X0) {
        SDL_FRect flat{X0, Y0, backStart - X0, H};
        setClip(&flat);
        drawOld();
    }
    setClip(nullptr);
    if (backW < 0.5f) return;

    // The strip the back mirrors: columns fold .. fold + backW of the old page.
    setTarget(page);
    SDL_FRect strip{fold, Y0, backW, H};
    setClip(&strip);
    fillRect(&strip, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);  // a clear would cover the whole texture
    drawOld();
    setClip(nullptr);
    setTarget(nullptr);

    // Shading in narrow uniform strips: the software renderer's per-vertex colours are not reliable.
    auto gradient = [this, Y0, H](float x0, float x1, SDL_Color c0, SDL_Color c1) {
        if (x1 - x0 <= 0.f) return;
        constexpr int kStrips = 24;
        auto mix = [](Uint8 a, Uint8 b, float t) { return Uint8(std::lround(a + (b - a) * t)); };
        for (int i = 0; i < kStrips; ++i) {
            float t = (i + 0.5f) / kStrips;
            float a = x0 + (x1 - x0) * i / kStrips, b = x0 + (x1 - x0) * (i + 1) / kStrips;
            SDL_FRect r{a, Y0, b - a, H};
            fillRect(&r, {mix(c0.r, c1.r, t), mix(c0.g, c1.g, t), mix(c0.b, c1.b, t), mix(c0.a, c1.a, t)},
                     SDL_BLENDMODE_BLEND);
        }
    };
    // The shadow the lifted page casts on the new one.
    gradient(fold, fold + std::min({X0 + W - fold, backW, W * 0.06f}), {0, 0, 0, 140}, {0, 0, 0, 0});
    // The back of the folded part: the strip mirrored about the fold, unblended (the page is opaque),
    // then tinted pale as paper by multiplying (a modulated copy would take a slow path).
    SDL_Rect src{int(fold), int(Y0), int(std::lround(backW)), int(H)};
    SDL_FRect back{backStart, Y0, backW, H};
    copy(page, src, back, SDL_FLIP_HORIZONTAL, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    fillRect(&back, {225, 222, 215, 255}, SDL_BLENDMODE_MOD);
    // Paper showing through and darker towards the crease, as one blend per strip: paper P at a1
    // under black at a2 is colour P a1 (1 - a2) / A at A = 1 - (1 - a1)(1 - a2).
    constexpr int kStrips = 24;
    for (int i = 0; i < kStrips; ++i) {
        float t = (i + 0.5f) / kStrips;
        float a1 = (150 + (90 - 150) * t) / 255.f, a2 = (110 * t) / 255.f;
        float A = 1 - (1 - a1) * (1 - a2);
        float k = a1 * (1 - a2) / A;
        float x0 = backStart + backW * i / kStrips, x1 = backStart + backW * (i + 1) / kStrips;
        SDL_FRect r{x0, Y0, x1 - x0, H};
        fillRect(&r, {Uint8(std::lround(250 * k)), Uint8(std::lround(246 * k)), Uint8(std::lround(236 * k)),
                      Uint8(std::lround(A * 255))},
                 SDL_BLENDMODE_BLEND);
    }
}

bool SdlRenderer::savePng(const std::string& path, std::string& error) {
    end();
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
