/*
 * Gives the engine a file reader built on SDL streams, and hands whole files back to SDL as
 * streams over memory.
 */
#include "files.h"

#include <algorithm>

#include "engine/files.h"

namespace eng::sdl {

namespace {

bool readThroughSdl(const std::string& path, size_t limit, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    out.clear();
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) out.reserve(std::min(limit, size_t(size)));
    char buf[1 << 16];
    bool ok = true;
    while (out.size() < limit) {
        // With a limit of 100000, a full first read takes 65536 bytes and the next asks for 34464.
        size_t got = SDL_RWread(rw, buf, 1, std::min(sizeof buf, limit - out.size()));
        if (got == 0) {
            // Zero bytes is the end of the file, or an error that SDL reports in its message.
            ok = size < 0 || out.size() >= size_t(size) || out.size() >= limit;
            break;
        }
        out.append(buf, got);
    }
    SDL_RWclose(rw);
    return ok;
}

}  // namespace

void useSdlFiles() { files::setPlatformReader(readThroughSdl); }

SDL_RWops* openResource(const std::string& path, std::string& bytes) {
    if (!files::read(path, bytes)) {
        SDL_SetError("cannot read %s", path.c_str());
        return nullptr;
    }
    // The stream points into bytes without copying: the string must stay alive and unchanged until
    // it is closed. An empty file gives null.
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}  // namespace eng::sdl
