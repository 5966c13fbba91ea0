// Turned and scaled copies of pictures, made once and kept for a software renderer. Turning or
// stretching a picture costs several times a plain blended copy, and a sprite that swings or pulses
// comes back to the same angles and sizes over and over: a copy made at an angle (to 0.25 degree),
// and a size (to 1/256 of the picture's) is drawn again with a plain copy, at the whole pixel
// nearest its centre. The copies held are bounded in bytes; the least recently drawn go first.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

namespace eng::sdl {

class KeptCopies {
public:
    // Copies are made in this pixel format (one with alpha, sharing its colour masks with every
    // texture the renderer makes).
    KeptCopies(SDL_Renderer* r, Uint32 format, size_t budgetBytes) : r_(r), format_(format), budget_(budgetBytes) {}
    ~KeptCopies() { clear(); }
    KeptCopies(const KeptCopies&) = delete;
    KeptCopies& operator=(const KeptCopies&) = delete;

    // A texture turned by angle degrees clockwise about the centre (cx, cy) of the w x h rectangle it
    // is drawn on (output pixels), flipped first. Returns the copy and where to put it (its own size:
    // a plain copy), or null when the texture's pixels cannot be read (the caller draws it itself).
    SDL_Texture* turned(SDL_Texture* tex, const SDL_Rect& src, float cx, float cy, float w, float h, double angle,
                        SDL_RendererFlip flip, SDL_Rect& at);
    // The texture's src part stretched to w x h with the texture's own sampling, flipped as asked.
    SDL_Texture* scaled(SDL_Texture* tex, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip);
    // Forgets every copy of the texture (it is about to be destroyed).
    void forget(SDL_Texture* tex);
    void clear();
    // Starts a frame: copies drawn in it count as recently used.
    void nextFrame() { ++frame_, madeThisFrame_ = 0, keptThisFrame_ = 0; }
    size_t size() const { return kept_.size(); }
    size_t bytes() const { return bytes_; }
    // Copies made since the start (a copy found kept, or one drawn from scratch, is not counted).
    long made() const { return made_; }

private:
    struct Key {
        SDL_Texture* tex;
        int sx, sy, sw, sh;
        int flip;
        int angle;    // quarter degrees; 0 for a scaled copy
        int w, h;     // a turned copy: 1/256ths of the source's size; a scaled one: pixels
        int fx, fy;   // a turned copy: its centre's place within its pixel, in eighths
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        SDL_Rect at{};  // a turned copy's place relative to the centre's whole pixel
        size_t bytes = 0;
        long used = 0;
    };
    SDL_Texture* keep(const Key& k, SDL_Surface* made, SDL_Rect at);
    // The largest copy kept: a picture as large as the window (a background stretched as it grows)
    // is left to SDL to draw, as making it anew for each size would cost more than drawing it.
    size_t largest() const { return std::min(budget_ / 4, size_t(1) << 20); }
    void evict();

    SDL_Renderer* r_;
    Uint32 format_;
    size_t budget_;
    size_t bytes_ = 0;
    long frame_ = 0;
    // New copies kept in one frame: at most this many, over at most this many pixels; the rest are
    // drawn from scratch. At most this many copies are held.
    static constexpr size_t kMakePerFrame = 512 * 512;
    static constexpr int kKeepPerFrame = 8;
    static constexpr size_t kMaxKept = 1024;
    size_t madeThisFrame_ = 0;
    int keptThisFrame_ = 0;
    SDL_Texture* scratch_[2] = {nullptr, nullptr};  // without and with alpha
    long made_ = 0;
    std::unordered_map<Key, Entry, KeyHash> kept_;
};

}  // namespace eng::sdl
