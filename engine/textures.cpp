#include "textures.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "log.h"

namespace eng {

TextureCache::TextureCache(std::string assetsDir, SizeReader reader)
    : dir_(std::move(assetsDir)), reader_(std::move(reader)) {}

std::string TextureCache::pathOf(const std::string& name) const {
    if (dir_.empty()) return name;
    return dir_ + "/" + name;
}

std::shared_ptr<const Texture> TextureCache::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->path = pathOf(name);
    if (!reader_ || !reader_(t->path, t->width, t->height)) {
        t->missing = true;
        t->width = t->height = 0;
        debugLog("missing image: %s", name.c_str());
    }
    cache_.emplace(name, t);
    return t;
}

namespace {
uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
}  // namespace

bool readImageSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    unsigned char head[26] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    if (f.gcount() >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        w = static_cast<int>(be32(head + 16));
        h = static_cast<int>(be32(head + 20));
        return w > 0 && h > 0;
    }
    if (f.gcount() >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the JPEG segments to the first start-of-frame marker.
        f.clear();
        f.seekg(2);
        unsigned char seg[9];
        while (f.read(reinterpret_cast<char*>(seg), 4)) {
            if (seg[0] != 0xFF) return false;
            unsigned marker = seg[1];
            unsigned len = be16(seg + 2);
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (!f.read(reinterpret_cast<char*>(seg), 5)) return false;
                h = be16(seg + 1);
                w = be16(seg + 3);
                return w > 0 && h > 0;
            }
            if (len < 2) return false;
            f.seekg(len - 2, std::ios::cur);
        }
    }
    return false;
}

}  // namespace eng
