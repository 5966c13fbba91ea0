// The store file loader: any file content loads (bad values take their defaults), and whatever the
// store then writes back loads again without being called damaged, and reads the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/store.h"
#include "fuzz_support.h"

namespace {

bool damagedFileIn(const std::string& dir) {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".damaged") != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogToStderr(false);
    const std::string dir = fuzz::scratchDir() + "/store";
    std::filesystem::create_directories(dir);
    fuzz::emptyDir(dir);
    const std::string path = dir + "/store.json";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    // Reads of every kind, of the game's keys and of a key the file may hold in any type.
    const char* keys[] = {"coin", "COINS", "soundsVolume", "musicVolume", "kitchen", "x"};
    struct Read {
        int i;
        float f;
        bool b;
    };
    auto readAll = [&](const eng::Store& s) {
        std::vector<Read> r;
        for (const char* key : keys) r.push_back({s.getInt(key, -1), s.getFloat(key, -1), s.getBool(key, true)});
        return r;
    };
    std::vector<Read> before;
    {
        eng::Store s(path, nullptr);
        before = readAll(s);
        s.setInt("fuzzProbe", s.getInt("fuzzProbe") == 7 ? 8 : 7);  // a change, so that it writes
        if (!s.flush()) std::abort();  // a writable folder: the write must succeed
    }
    // The fuzzed file may rightly have been moved aside as damaged; only the store's own file stays.
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "store.json") std::filesystem::remove_all(e.path());

    eng::Store again(path, nullptr);
    if (damagedFileIn(dir)) {
        std::fprintf(stderr, "the store refused the file it wrote itself\n");
        std::abort();
    }
    if (!again.has("fuzzProbe")) std::abort();
    // What the game read before it saved, it reads again after.
    std::vector<Read> after = readAll(again);
    for (size_t k = 0; k < after.size(); ++k) {
        bool sameFloat = after[k].f == before[k].f || (std::isnan(after[k].f) && std::isnan(before[k].f));
        if (after[k].i != before[k].i || !sameFloat || after[k].b != before[k].b) {
            std::fprintf(stderr, "\"%s\" read differently after a save\n", keys[k]);
            std::abort();
        }
    }
    return 0;
}
