/*
 * Routes every request for a file's bytes to one reader: the override if set, else the platform's,
 * else plain files.
 */
#include "files.h"

#include <fstream>

namespace eng::files {

namespace {
Reader gPlatform;
Reader gOverride;
}  // namespace

bool readPlainFile(const std::string& path, size_t limit, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.clear();
    char buf[1 << 16];
    while (out.size() < limit && in) {
        // Never asks past the limit: with a limit of 70000 the first read asks for 65536 bytes,
        // the second for 4464.
        in.read(buf, std::streamsize(std::min(sizeof buf, limit - out.size())));
        out.append(buf, size_t(in.gcount()));
    }
    return !in.bad();
}

bool read(const std::string& path, std::string& out, size_t limit) {
    out.clear();
    if (gOverride) return gOverride(path, limit, out);
    if (gPlatform) return gPlatform(path, limit, out);
    return readPlainFile(path, limit, out);
}

void setPlatformReader(Reader reader) { gPlatform = std::move(reader); }
void setReader(Reader reader) { gOverride = std::move(reader); }

}  // namespace eng::files
