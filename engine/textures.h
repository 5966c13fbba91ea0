// Texture cache: an image is looked up once and then shared by every sprite that shows it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

struct Texture {
    std::string name;  // file name as the game gives it, e.g. "sh_bg.jpg"
    std::string path;  // full path in the assets folder
    int width = 0, height = 0;
    bool missing = false;
};

class TextureCache {
public:
    // Reads an image's pixel size; false when the file cannot be read.
    using SizeReader = std::function<bool(const std::string& path, int& w, int& h)>;
    TextureCache(std::string assetsDir, SizeReader reader);
    std::shared_ptr<const Texture> get(const std::string& name);
    std::string pathOf(const std::string& name) const;
    const std::string& assetsDir() const { return dir_; }
    size_t size() const { return cache_.size(); }

private:
    std::string dir_;
    SizeReader reader_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> cache_;
};

// Reads the pixel size from a PNG or JPEG file's header without decoding the image.
bool readImageSize(const std::string& path, int& w, int& h);

}  // namespace eng
