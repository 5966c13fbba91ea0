// The one way the engine and the runtimes read the game's resource files (pictures, sounds, fonts,
// particle files, trim.json), so that they can come from a folder, from an app package's assets
// (the SDL runtime reads through SDL's file streams, which on Android read the APK's assets) or
// from a host's or a test's own store.
#pragma once
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace eng::files {

// Reads at most `limit` bytes from the start of the file at path into out (all of it when it is
// shorter). False when there is no such file or it cannot be read.
using Reader = std::function<bool(const std::string& path, size_t limit, std::string& out)>;

constexpr size_t kWhole = std::numeric_limits<size_t>::max();
bool read(const std::string& path, std::string& out, size_t limit = kWhole);

// The platform's reader (the SDL runtime sets one); plain files until one is set. Main thread,
// with no game running.
void setPlatformReader(Reader reader);
// A reader in place of the platform's, for a host or a test that serves the files itself; null
// goes back to the platform's. Main thread, with no game running.
void setReader(Reader reader);

// Plain files, as the platform's reader is until one is set.
bool readPlainFile(const std::string& path, size_t limit, std::string& out);

}  // namespace eng::files
