// Texture cache: an image is looked up once and then shared by every sprite that shows it. The cache
// holds images only while something uses them, so the images of scenes that are gone are released
// (a renderer drops its decoded copy when the last user lets go).
//
// Images may be stored trimmed of their transparent margins. The assets folder's "trim.json" then
// gives, for each trimmed image, its full size and where the stored pixels lie in it; the texture
// keeps the full size, so layout, anchors and bounding boxes are those of the full picture.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct Texture : std::enable_shared_from_this<Texture> {
    std::string name;  // file name as the game gives it, e.g. "sh_bg.jpg"
    std::string path;  // full path in the assets folder
    int width = 0, height = 0;  // the full picture's size
    // Where the stored pixels lie in the full picture (origin top-left); the whole picture unless
    // the file is trimmed.
    int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
    bool missing = false;
    bool trimmed() const { return trimX != 0 || trimY != 0 || trimW != width || trimH != height; }
};

using TextureRef = std::shared_ptr<const Texture>;

class TextureCache {
public:
    // Reads an image's pixel size; false when the file cannot be read.
    using SizeReader = std::function<bool(const std::string& path, int& w, int& h)>;
    TextureCache(std::string assetsDir, SizeReader reader);
    TextureRef get(const std::string& name);
    std::string pathOf(const std::string& name) const;
    const std::string& assetsDir() const { return dir_; }
    // Images in use.
    size_t size() const;
    bool inUse(const std::string& name) const;

    // Looks the images up ahead of need and queues them for decoding; they stay loaded as long as
    // the caller keeps the returned references (a loading screen holds its next room's images).
    std::vector<TextureRef> preload(const std::vector<std::string>& names);
    // Off, preload looks nothing up and returns nothing, so images are decoded when first drawn
    // (or, once looked up, in spare time): a benchmark compares the game with and without it.
    void setPreloading(bool on) { preloading_ = on; }
    // Images looked up since the last call and still in use, oldest first: a renderer decodes them
    // while it has time to spare, before they are first drawn.
    std::vector<TextureRef> takeQueued();

private:
    struct Frame {
        int width, height, x, y, w, h;
    };
    void readFrames();

    std::string dir_;
    SizeReader reader_;
    std::unordered_map<std::string, std::weak_ptr<const Texture>> cache_;
    std::unordered_map<std::string, Frame> frames_;
    std::vector<std::weak_ptr<const Texture>> queued_;
    bool preloading_ = true;
};

// Reads the pixel size from a PNG or JPEG file's header without decoding the image.
bool readImageSize(const std::string& path, int& w, int& h);

}  // namespace eng
