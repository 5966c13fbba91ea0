#include "textures.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "files.h"
#include "log.h"

namespace eng {

TextureCache::TextureCache(std::string assetsDir, SizeReader reader)
    : dir_(std::move(assetsDir)), reader_(std::move(reader)) {
    readFrames();
}

void TextureCache::readFrames() {
    if (dir_.empty()) return;
    std::string text;
    if (!files::read(pathOf("trim.json"), text)) return;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        debugLog("textures: trim.json cannot be read; images are taken at their stored size");
        return;
    }
    for (auto& [name, v] : j.items()) {
        // [full width, full height, x, y, stored width, stored height]
        if (!v.is_array() || v.size() != 6) continue;
        Frame f{};
        int* out[6] = {&f.width, &f.height, &f.x, &f.y, &f.w, &f.h};
        bool ok = true;
        for (size_t i = 0; i < 6; ++i) {
            if (!v[i].is_number_integer()) ok = false;
            else *out[i] = v[i].get<int>();
        }
        ok = ok && f.width > 0 && f.height > 0 && f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0 &&
             f.x + f.w <= f.width && f.y + f.h <= f.height;
        if (ok) frames_[name] = f;
        else debugLog("textures: trim.json has a bad entry for %s", name.c_str());
    }
}

std::string TextureCache::pathOf(const std::string& name) const {
    if (dir_.empty()) return name;
    return dir_ + "/" + name;
}

// Never returns null: an unreadable image yields a texture marked missing, cached like the others,
// so its log line is not repeated while someone holds it. An expired entry is read afresh and
// replaced.
TextureRef TextureCache::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) {
        if (auto t = it->second.lock()) return t;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->path = pathOf(name);
    int w = 0, h = 0;
    if (!reader_ || !reader_(t->path, w, h)) {
        t->missing = true;
        debugLog("missing image: %s", name.c_str());
    } else if (auto f = frames_.find(name); f != frames_.end() && f->second.w == w && f->second.h == h) {
        // The entry applies only when its stored size equals the file's; otherwise its offsets
        // would describe another picture. A 60x40 file can thus report 100x80.
        t->width = f->second.width;
        t->height = f->second.height;
        t->trimX = f->second.x;
        t->trimY = f->second.y;
        t->trimW = w;
        t->trimH = h;
    } else {
        if (f != frames_.end()) debugLog("textures: %s does not match its trim.json entry", name.c_str());
        t->width = t->trimW = w;
        t->height = t->trimH = h;
    }
    cache_[name] = t;
    // Without a renderer taking them (headless play) the queue keeps only images still in use.
    if (queued_.size() >= 512) std::erase_if(queued_, [](const auto& w) { return w.expired(); });
    queued_.push_back(t);
    return t;
}

// Expired names stay in the table until takeQueued purges them, so they are not counted.
size_t TextureCache::size() const {
    size_t n = 0;
    for (const auto& [name, t] : cache_) n += t.expired() ? 0 : 1;
    return n;
}

bool TextureCache::inUse(const std::string& name) const {
    auto it = cache_.find(name);
    return it != cache_.end() && !it->second.expired();
}

// The caller must keep the returned references: the cache alone does not hold the images.
std::vector<TextureRef> TextureCache::preload(const std::vector<std::string>& names) {
    std::vector<TextureRef> refs;
    if (!preloading_) return refs;
    refs.reserve(names.size());
    for (const auto& n : names) refs.push_back(get(n));
    return refs;
}

std::vector<TextureRef> TextureCache::takeQueued() {
    // Called every frame: with nothing looked up since the last call there is nothing to do.
    if (queued_.empty()) return {};
    std::vector<TextureRef> out;
    // Locking gives the caller strong references, which also keep these entries through the purge
    // below.
    for (auto& w : queued_)
        if (auto t = w.lock(); t && !t->missing) out.push_back(std::move(t));
    queued_.clear();
    // Forget the names of images no longer in use, so the table does not grow for ever.
    std::erase_if(cache_, [](const auto& e) { return e.second.expired(); });
    return out;
}

namespace {
uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t le24(const unsigned char* p) { return uint32_t(p[0]) | (p[1] << 8) | (p[2] << 16); }
uint32_t le32(const unsigned char* p) { return le24(p) | (uint32_t(p[3]) << 24); }

// The size in an image file's first bytes: 1 found, 0 not an image it knows, -1 the size lies
// beyond the bytes given.
int sizeIn(const std::string& bytes, int& w, int& h) {
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        w = static_cast<int>(be32(head + 16));
        h = static_cast<int>(be32(head + 20));
        return w > 0 && h > 0;
    }
    // WebP (the browser build stores some pictures so, under their PNG names): the size is in the
    // first chunk, laid out by its kind.
    if (n >= 30 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0) {
        const unsigned char* d = head + 20;
        if (std::memcmp(head + 12, "VP8 ", 4) == 0 && d[3] == 0x9d && d[4] == 0x01 && d[5] == 0x2a) {
            w = static_cast<int>(le32(d + 6) & 0x3fff);
            h = static_cast<int>((le32(d + 6) >> 16) & 0x3fff);
        } else if (std::memcmp(head + 12, "VP8L", 4) == 0 && d[0] == 0x2f) {
            uint32_t bits = le32(d + 1);
            w = static_cast<int>(bits & 0x3fff) + 1;
            h = static_cast<int>((bits >> 14) & 0x3fff) + 1;
        } else if (std::memcmp(head + 12, "VP8X", 4) == 0) {
            w = static_cast<int>(le24(d + 4)) + 1;
            h = static_cast<int>(le24(d + 7)) + 1;
        } else {
            return 0;
        }
        return w > 0 && h > 0;
    }
    if (n >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the JPEG segments to the first start-of-frame marker. A marker is 0xFF and a code;
        // any number of 0xFF fill bytes may come before it. Markers without a length (RSTn, TEM)
        // stand alone; the others give their segment's length, which counts its two bytes.
        size_t at = 2;
        for (;;) {
            if (at >= n) return -1;
            if (head[at] != 0xFF) return 0;
            while (at < n && head[at] == 0xFF) ++at;
            if (at >= n) return -1;
            const unsigned marker = head[at++];
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
            // The end of the picture or its scan before any frame header: no size to be had.
            if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return 0;
            if (at + 2 > n) return -1;
            const unsigned len = be16(head + at);
            if (len < 2) return 0;
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (at + 7 > n) return -1;
                h = be16(head + at + 3);
                w = be16(head + at + 5);
                return w > 0 && h > 0;
            }
            at += len;
        }
    }
    return 0;
}

}  // namespace

bool readImageSize(const std::string& path, int& w, int& h) {
    // The first 64 KiB hold the size of nearly every picture; a JPEG with a long EXIF or colour
    // profile ahead of its frame header is read whole.
    constexpr size_t kHead = 64 << 10;
    std::string bytes;
    if (!files::read(path, bytes, kHead)) return false;
    int found = sizeIn(bytes, w, h);
    if (found < 0 && bytes.size() == kHead && files::read(path, bytes)) found = sizeIn(bytes, w, h);
    return found > 0;
}

}  // namespace eng
