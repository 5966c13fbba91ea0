#include "copies.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {

// The texture's pixels, readable while the lock lasts; null when they cannot be read or are not
// 32-bit pixels with the same colour masks as the copies.
struct Pixels {
    SDL_Texture* tex = nullptr;
    const Uint8* data = nullptr;
    int pitch = 0, w = 0, h = 0;
    Uint32 format = 0, amask = 0;
    Pixels(SDL_Texture* t, Uint32 copyFormat) {
        int access = 0;
        if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return;
        int bpp = 0;
        Uint32 r, g, b, cr, cg, cb, ca;
        if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &amask) || SDL_BYTESPERPIXEL(format) != 4)
            return;
        if (!SDL_PixelFormatEnumToMasks(copyFormat, &bpp, &cr, &cg, &cb, &ca) || r != cr || g != cg || b != cb) return;
        void* p = nullptr;
        if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return;
        tex = t;
        data = static_cast<const Uint8*>(p);
    }
    ~Pixels() {
        if (tex) SDL_UnlockTexture(tex);
    }
    bool ok() const { return data != nullptr; }
};

void flipInPlace(SDL_Surface* s, int flip) {
    auto px = [s](int x, int y) -> Uint32& { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]; };
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w / 2; ++x) std::swap(px(x, y), px(s->w - 1 - x, y));
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < s->h / 2; ++y)
            for (int x = 0; x < s->w; ++x) std::swap(px(x, y), px(x, s->h - 1 - y));
}

}  // namespace

size_t KeptCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.tex);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.flip, k.angle, k.w, k.h, k.fx, k.fy}) h = h * 1000003u ^ size_t(unsigned(v));
    return h;
}

SDL_Texture* KeptCopies::turned(SDL_Texture* tex, const SDL_Rect& src, float cx, float cy, float w, float h,
                                double angle, SDL_RendererFlip flip, SDL_Rect& at) {
    if (src.w <= 0 || src.h <= 0 || !(w > 0) || !(h > 0)) return nullptr;
    const int quarter = int(std::lround(std::remainder(angle, 360.0) * 4));
    const int wq = int(std::lround(w / float(src.w) * 256)), hq = int(std::lround(h / float(src.h) * 256));
    if (wq <= 0 || hq <= 0) return nullptr;
    // Made about the centre of a pixel and put with that pixel on the centre's nearest, so that a
    // sprite moving while it turns draws from the same copies (half a pixel at most from its place).
    const int x0 = int(std::lround(cx - 0.5f)), y0 = int(std::lround(cy - 0.5f));
    const int fx = 4, fy = 4;
    const Key k{tex, src.x, src.y, src.w, src.h, int(flip), quarter, wq, hq, fx, fy};
    if (auto it = kept_.find(k); it != kept_.end()) {
        it->second.used = frame_;
        at = {x0 + it->second.at.x, y0 + it->second.at.y, it->second.at.w, it->second.at.h};
        return it->second.copy;
    }
    Pixels in(tex, format_);
    if (!in.ok() || src.x < 0 || src.y < 0 || src.x + src.w > in.w || src.y + src.h > in.h) return nullptr;

    // The quantised rectangle about its centre (c, within the pixel at the origin), turned
    // clockwise: each pixel of its box takes the texel under its centre (nearest sampling).
    const double a = quarter / 4.0 * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
    const double qw = wq * double(src.w) / 256, qh = hq * double(src.h) / 256;
    const double c_x = fx / 8.0, c_y = fy / 8.0;
    const double ex = std::fabs(qw / 2 * cs) + std::fabs(qh / 2 * sn), ey = std::fabs(qw / 2 * sn) + std::fabs(qh / 2 * cs);
    const int bx0 = int(std::floor(c_x - ex)), by0 = int(std::floor(c_y - ey));
    const int bx1 = int(std::ceil(c_x + ex)), by1 = int(std::ceil(c_y + ey));
    const int bw = bx1 - bx0, bh = by1 - by0;
    if (bw <= 0 || bh <= 0 || size_t(bw) * size_t(bh) * 4 > largest()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, format_);
    if (!out) return nullptr;
    const Uint32 opaque = in.amask ? 0 : out->format->Amask;
    const bool flipH = flip & SDL_FLIP_HORIZONTAL, flipV = flip & SDL_FLIP_VERTICAL;
    for (int y = 0; y < bh; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const double py = by0 + y + 0.5 - c_y;
        for (int x = 0; x < bw; ++x) {
            const double px = bx0 + x + 0.5 - c_x;
            // Back from the turned frame to the rectangle's own (y downwards), from its top-left.
            const double lx = px * cs + py * sn + qw / 2, ly = -px * sn + py * cs + qh / 2;
            if (lx < 0 || ly < 0 || lx >= qw || ly >= qh) {
                row[x] = 0;
                continue;
            }
            int tx = std::min(src.w - 1, int(lx / qw * src.w)), ty = std::min(src.h - 1, int(ly / qh * src.h));
            if (flipH) tx = src.w - 1 - tx;
            if (flipV) ty = src.h - 1 - ty;
            row[x] = reinterpret_cast<const Uint32*>(in.data + (src.y + ty) * in.pitch)[src.x + tx] | opaque;
        }
    }
    SDL_Texture* copy = keep(k, out, {bx0, by0, bw, bh});
    if (copy) at = {x0 + bx0, y0 + by0, bw, bh};
    return copy;
}

SDL_Texture* KeptCopies::scaled(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip) {
    if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return nullptr;
    const Key k{tex, src.x, src.y, src.w, src.h, int(flip), 0, w, h, 0, 0};
    if (auto it = kept_.find(k); it != kept_.end()) {
        it->second.used = frame_;
        return it->second.copy;
    }
    if (size_t(w) * size_t(h) * 4 > largest()) return nullptr;
    Pixels in(tex, format_);
    if (!in.ok() || src.x < 0 || src.y < 0 || src.x + src.w > in.w || src.y + src.h > in.h) return nullptr;
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint8*>(in.data), in.w, in.h, 32, in.pitch, in.format);
    // An opaque picture stays in its own format: its scaled copy is drawn unblended like it.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, in.format);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex, &mode);
    SDL_Rect s = src;
    bool ok = from && out &&
              (mode == SDL_ScaleModeNearest ? SDL_SoftStretch(from, &s, out, nullptr)
                                            : SDL_SoftStretchLinear(from, &s, out, nullptr)) == 0;
    if (from) SDL_FreeSurface(from);
    if (!ok) {
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    flipInPlace(out, flip);
    return keep(k, out, {0, 0, w, h});
}

SDL_Texture* KeptCopies::keep(const Key& k, SDL_Surface* made, SDL_Rect at) {
    // Past the frame's share of new copies (sparks and bubbles that turn and grow, each frame at new
    // angles and sizes), the copy is drawn from a scratch texture and not kept: the same pixels,
    // without making and keeping a texture for each.
    const size_t pixels = size_t(made->w) * size_t(made->h);
    if (madeThisFrame_ + pixels > kMakePerFrame || keptThisFrame_ >= kKeepPerFrame) {
        const bool alpha = SDL_ISPIXELFORMAT_ALPHA(made->format->format);
        SDL_Texture*& t = scratch_[alpha];
        int tw = 0, th = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (!t || tw < made->w || th < made->h) {
            if (t) SDL_DestroyTexture(t);
            t = SDL_CreateTexture(r_, made->format->format, SDL_TEXTUREACCESS_STREAMING, std::max(tw, made->w),
                                  std::max(th, made->h));
        }
        const SDL_Rect part{0, 0, made->w, made->h};
        if (t) SDL_UpdateTexture(t, &part, made->pixels, made->pitch);
        SDL_FreeSurface(made);
        return t;
    }
    madeThisFrame_ += pixels;
    ++keptThisFrame_;
    // Streaming, so that its pixels can be blended straight into the output.
    SDL_Texture* copy = SDL_CreateTexture(r_, made->format->format, SDL_TEXTUREACCESS_STREAMING, made->w, made->h);
    if (copy) SDL_UpdateTexture(copy, nullptr, made->pixels, made->pitch);
    SDL_FreeSurface(made);
    if (!copy) return nullptr;
    ++made_;
    Entry e{copy, at, size_t(at.w) * size_t(at.h) * 4, frame_};
    bytes_ += e.bytes;
    kept_[k] = e;
    evict();
    return copy;
}

// Past the budget (in bytes or in copies), the copies drawn longest ago go until a quarter of it is
// free again (one pass, not one search per copy), never one drawn in this frame.
void KeptCopies::evict() {
    if (bytes_ <= budget_ && kept_.size() <= kMaxKept) return;
    std::vector<std::unordered_map<Key, Entry, KeyHash>::iterator> old;
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->second.used < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
    for (auto it : old) {
        if (bytes_ <= budget_ / 4 * 3 && kept_.size() <= kMaxKept / 4 * 3) break;
        SDL_DestroyTexture(it->second.copy);
        bytes_ -= it->second.bytes;
        kept_.erase(it);
    }
}

void KeptCopies::forget(SDL_Texture* tex) {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->first.tex == tex) {
            SDL_DestroyTexture(it->second.copy);
            bytes_ -= it->second.bytes;
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void KeptCopies::clear() {
    for (auto& [k, e] : kept_) SDL_DestroyTexture(e.copy);
    kept_.clear();
    bytes_ = 0;
    for (SDL_Texture*& t : scratch_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

}  // namespace eng::sdl
