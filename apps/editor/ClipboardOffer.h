#pragma once

// What a copy in the editor offers to other programs, beside the control's
// own block of shapes: the copied shapes as diagram text (a whole
// document, readable by any diagram reader) and as a PNG picture, so that
// they can be pasted into a mail or a document. Pasting in the editor
// still reads the control's block only.

#include "platform/ui/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pv::apps {

// The multi-line diagram text of the records in a clipboard block (up to
// its first zero byte), at `zoom`.
std::string DocumentOfBlock(const std::vector<uint8_t>& block, int16_t zoom);

// The PNG picture of a diagram text as the canvas draws it at `zoom`; none
// when the text cannot be read. Reads into a canvas of its own, out of
// sight.
std::optional<std::string> PictureOfDocument(const std::string& lines, int16_t zoom);

// Adds the text and the picture of the control's block on the clipboard,
// opened for `owner`. Nothing when the clipboard holds no block of ours,
// as when the copy found nothing selected.
void OfferToOtherPrograms(const ui::Window& owner, int16_t zoom);

} // namespace pv::apps
