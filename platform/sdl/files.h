// The SDL runtime's side of the resource file layer (engine/files.h): files are read through SDL's
// file streams, which read plain files and, on Android, the app package's assets; SDL's loaders
// are handed the bytes the layer read, so that pictures, sounds and fonts come the same way.
#pragma once
#include <string>

#include <SDL.h>

namespace eng::sdl {

// Makes SDL's file streams the platform's reader of resource files.
void useSdlFiles();

// A stream over the file at path read through the layer into `bytes`, which must outlive the
// stream; null (with SDL's error set) when the file cannot be read.
SDL_RWops* openResource(const std::string& path, std::string& bytes);

}  // namespace eng::sdl
