/*
 * Encodes the picture in memory before the file is touched, so a picture that gives no PNG bytes
 * ends in an error and no write.
 */
#include "PngFile.h"

#include "AtomicFile.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/PngEncoder.h"

namespace pv::apps {

bool WritePngFile(const gfx::Bitmap& picture, const std::filesystem::path& path,
                  std::string& error) {
    const std::string png = gfx::EncodePng(picture);
    if (png.empty()) {
        error = picture.IsNull() ? "no picture" : "the picture cannot be encoded";
        return false;
    }
    return WriteFileAtomically(path, png, error);
}

} // namespace pv::apps
