/*
 * Turns the options of a render command into a request, picks a zoom for it and writes the
 * diagram's picture. FromCommand checks the output name and the two size options and gives a
 * request only when they can be used together; Render then settles the zoom, measures the picture
 * at that zoom and hands it to Write. A zoom that has to be searched for is found by measuring
 * trial pictures of the same view, so the picture to be written is built after the search.
 * Problems with the size end in kBadUsage, failures while writing in exit codes of their own.
 */
#include "PictureRequest.h"

#include "AtomicFile.h"
#include "DiagramPicture.h"
#include "ExitCode.h"
#include "PngFile.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/SvgDC.h"
#include "view/LayoutMgr.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace pv::apps {

namespace {

// The largest box --fit takes: a picture this large is far beyond any use.
constexpr int32_t kMaxFitSide = 1'000'000;

// Only `text` is lowered, so `suffix` has to be given in lower case: OUT.PNG ends with .png, but
// nothing would match .PNG.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::ranges::equal(text.substr(text.size() - suffix.size()), suffix,
                              [](char a, char b) { return std::tolower(a) == b; });
}

// A whole number from `low` to `high`, and nothing else.
std::optional<int32_t> WholeNumber(std::string_view text, int32_t low, int32_t high) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the check on `end` is what refuses
    // 50%. An empty text and a leading plus or space are errors from the start, and a number too
    // large for 32 bits gives an error instead of wrapping.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string SizeText(gfx::Size size) {
    return std::to_string(size.cx) + " x " + std::to_string(size.cy);
}

bool Fits(gfx::Size size, gfx::Size box) {
    return size.cx <= box.cx && size.cy <= box.cy;
}

} // namespace

std::optional<PictureRequest> PictureRequest::FromCommand(const CommandLine& command_) {
    // The request keeps a reference to the command line, not a copy, so the command line must
    // outlive it.
    PictureRequest request(command_);
    const std::optional<std::string_view> output_ = command_.Value("-o");
    if (!output_) {
        command_.Fail("-o OUT.png or -o OUT.svg is required");
        return std::nullopt;
    }
    request.output = *output_;
    request.kind = EndsWithNoCase(*output_, ".svg") ? Kind::Svg : Kind::Png;
    if (request.kind == Kind::Png && !EndsWithNoCase(*output_, ".png")) {
        command_.Fail("the name of OUT must end in .png or .svg, not '" + request.output + "'");
        return std::nullopt;
    }
    const std::optional<std::string_view> zoom_ = command_.Value("--zoom");
    const auto fit_ = command_.Values("--fit");
    if (zoom_ && fit_) {
        command_.Fail("give one of --zoom and --fit");
        return std::nullopt;
    }
    if (zoom_) {
        request.zoom = WholeNumber(*zoom_, 1, kMaxZoom);
        if (!request.zoom) {
            command_.Fail("--zoom takes a whole number from 1 to 100, not '" + std::string(*zoom_) +
                          "'");
            return std::nullopt;
        }
    }
    if (fit_) {
        const std::optional<int32_t> w = WholeNumber(fit_->first, 1, kMaxFitSide);
        const std::optional<int32_t> h = WholeNumber(fit_->second, 1, kMaxFitSide);
        if (!w || !h) {
            command_.Fail("--fit takes a width and a height in pixels, each a whole number from 1 "
                          "to 1000000, not '" +
                          std::string(fit_->first) + "' '" + std::string(fit_->second) + "'");
            return std::nullopt;
        }
        request.fit = gfx::Size{*w, *h};
    }
    return request;
}

int PictureRequest::Render(LayoutMgr& view) const {
    // Beyond the largest zoom the picture's coordinates would not be held.
    int16_t chosen = zoom.value_or(static_cast<int16_t>(std::min<int32_t>(view.Zoom(), kMaxZoom)));
    // FromCommand refuses --zoom together with --fit, so no zoom given by hand is overridden here.
    if (fit) {
        const std::optional<int16_t> found = LargestZoomWithin(view, Limit(*fit));
        if (!found)
            return Fail("the diagram does not fit in " + SizeText(Limit(*fit)) +
                        " pixels: at zoom 1 its picture is " +
                        SizeText(DiagramPicture(view, 1).GetSize()));
        chosen = *found;
    }
    const DiagramPicture picture(view, chosen);
    const gfx::Size size = picture.GetSize();
    const gfx::Size largest{gfx::Bitmap::kMaxSide, gfx::Bitmap::kMaxSide};
    // After --fit a PNG passes this test, because Limit has cut the box to the bitmap's size; the
    // check is for --zoom and the diagram's own zoom.
    if (kind == Kind::Png && !Fits(size, largest)) {
        std::string problem = "the picture would be " + SizeText(size) + " pixels, more than " +
                              std::to_string(gfx::Bitmap::kMaxSide) + " on a side; ";
        if (const std::optional<int16_t> fits = LargestZoomWithin(view, largest))
            problem += "the largest zoom that fits is " + std::to_string(*fits) + " (--zoom " +
                       std::to_string(*fits) + "), or give --fit W H";
        else
            problem += "even at zoom 1 it is larger, but an SVG has no such limit";
        return Fail(problem);
    }
    return Write(picture);
}

// The picture grows with the zoom, so the largest that fits is found by
// halving the range.
std::optional<int16_t> PictureRequest::LargestZoomWithin(LayoutMgr& view, gfx::Size box) const {
    auto fits = [&](int16_t z) { return Fits(DiagramPicture(view, z).GetSize(), box); };
    if (!fits(1))
        return std::nullopt;
    int16_t low = 1;
    int16_t high = kMaxZoom;
    while (low < high) {
        // Rounded up so that the range shrinks each time: with low 1 and high 2 the middle is 2,
        // while rounding down would give 1 and set low to 1 again without end. From 1 to 100 the
        // first zoom tried here is 51.
        const auto middle = static_cast<int16_t>((low + high + 1) / 2);
        if (fits(middle))
            low = middle;
        else
            high = static_cast<int16_t>(middle - 1);
    }
    return low;
}

gfx::Size PictureRequest::Limit(gfx::Size box) const {
    if (kind == Kind::Svg)
        return box;
    // Each side is cut on its own: a box that is too wide but not too high loses only width.
    return {std::min(box.cx, gfx::Bitmap::kMaxSide), std::min(box.cy, gfx::Bitmap::kMaxSide)};
}

int PictureRequest::Write(const DiagramPicture& picture) const {
    const gfx::Size size = picture.GetSize();
    std::string error;
    if (kind == Kind::Svg) {
        gfx::SvgDC dc(size);
        picture.Draw(dc);
        if (WriteFileAtomically(output, dc.Svg(), error))
            return kDone;
    } else {
        gfx::Bitmap bitmap(size.cx, size.cy);
        // A bitmap without pixels is reported as a lack of memory, with its own exit code instead
        // of kCannotWrite.
        if (bitmap.IsNull()) {
            std::cerr << "pathvane " << command.name << ": out of memory for a " << SizeText(size)
                      << " picture\n";
            return kOutOfMemory;
        }
        gfx::RasterDC dc(bitmap);
        picture.Draw(dc);
        if (WritePngFile(bitmap, output, error))
            return kDone;
    }
    std::cerr << "pathvane " << command.name << ": cannot write '" << output << "': " << error
              << '\n';
    return kCannotWrite;
}

int PictureRequest::Fail(const std::string& problem) const {
    std::cerr << "pathvane " << command.name << ": " << problem << '\n';
    return kBadUsage;
}

} // namespace pv::apps
