/*
 * Adds two more formats to the clipboard after the control has put its block of shapes there.
 * OfferToOtherPrograms reads the block, wraps its records into a whole document with
 * DocumentOfBlock, lets PictureOfDocument draw that document on a scratch canvas, and then stores
 * both. The clipboard is opened twice, once to read and once to write.
 */
#include "ClipboardOffer.h"

#include "DiagramPicture.h"

#include "model/ClipboardChannel.h"
#include "model/DiagramStream.h"
#include "model/ReadError.h"
#include "persist/DiagramDocument.h"
#include "platform/gfx/PngEncoder.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Clipboard.h"
#include "view/LayoutMgr.h"

#include <algorithm>
#include <sstream>

namespace pv::apps {

namespace {

constexpr gfx::Rect kScratchRect{0, 0, 600, 500};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

// The closing line is appended directly to the records, so the last record must bring its own line
// break. A block without a zero byte is taken whole.
std::string DocumentOfBlock(const std::vector<uint8_t>& block, int16_t zoom) {
    auto end = std::find(block.begin(), block.end(), uint8_t{0});
    return "4004 1 1\n" + std::to_string(zoom) + "\nBEGIN DATA\n" +
           std::string(block.begin(), end) + "END DATA\n";
}

std::optional<std::string> PictureOfDocument(const std::string& lines, int16_t zoom) {
    LayoutMgr scratch;
    if (!scratch.Create(nullptr, kScratchRect, ui::Style::None))
        return std::nullopt;
    std::istringstream in(lines);
    DiagramStream stream(in);
    // Receives the zoom of the document, so that the caller's `zoom` still decides how the picture
    // is drawn.
    int16_t read = zoom;
    try {
        ReadDocument(stream, scratch.GetModelMgr(), read);
    } catch (...) {
        return std::nullopt;
    }
    const DiagramPicture picture(scratch, zoom);
    const gfx::Size size = picture.GetSize();
    gfx::Bitmap bitmap(size.cx, size.cy);
    {
        // The inner block ends the drawing context before the bitmap is encoded.
        gfx::RasterDC dc(bitmap);
        picture.Draw(dc);
    }
    std::string png = gfx::EncodePng(bitmap);
    if (png.empty())
        return std::nullopt;
    return png;
}

void OfferToOtherPrograms(const ui::Window& owner, int16_t zoom) {
    const uint32_t ours = ui::Clipboard::RegisterFormat(ClipboardChannel::kFormatName);
    if (!ui::Clipboard::Open(&owner))
        return;
    std::optional<std::vector<uint8_t>> block = ui::Clipboard::GetData(ours);
    ui::Clipboard::Close();
    if (!block)
        return;
    const std::string document = DocumentOfBlock(*block, zoom);
    // The picture is drawn with the clipboard closed, while a canvas of its
    // own comes and goes.
    const std::optional<std::string> picture = PictureOfDocument(document, zoom);
    // If the clipboard cannot be opened again, the control's block is left there alone.
    if (!ui::Clipboard::Open(&owner))
        return;
    ui::Clipboard::SetData(ui::Clipboard::RegisterFormat(ui::Clipboard::kTextFormatName),
                           Bytes(document));
    // The text is offered even when no picture could be made.
    if (picture)
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat(ui::Clipboard::kPngFormatName),
                               Bytes(*picture));
    ui::Clipboard::Close();
}

} // namespace pv::apps
