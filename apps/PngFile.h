#pragma once

// Pictures written as PNG files, whole or not at all (AtomicFile.h).

#include <filesystem>
#include <string>

namespace pv::gfx {
class Bitmap;
}

namespace pv::apps {

// False, with `error` saying why, when the file was not written; a file
// that was there before is then as it was.
bool WritePngFile(const gfx::Bitmap& picture, const std::filesystem::path& path,
                  std::string& error);

} // namespace pv::apps
