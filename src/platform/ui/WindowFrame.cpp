/*
 * Splits a window's rectangle, in window coordinates, into border, caption, scroll bars, corner
 * box and client area. The constructor cuts each part from what the earlier ones left, so the
 * order of its steps decides who gets the room in a small window. HitTest and Draw only read that
 * one split, which keeps what is drawn and what is hit in agreement. A part without its style or
 * without room stays an empty rectangle.
 */
#include "platform/ui/WindowFrame.h"

#include "platform/gfx/Font.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/SysColor.h"

#include <algorithm>

namespace pv::ui {

namespace {

constexpr int32_t kCloseBoxMargin = 3;

// A square at the right end of the caption, with a margin all round.
gfx::Rect CloseBoxIn(const gfx::Rect& caption) {
    // A caption {3, 3, 97, 21} gives side 18 - 6 = 12 and the box {82, 6, 94, 18}. A caption too
    // low or too narrow for box and margins gives an empty rectangle, which callers take as no
    // box.
    const int32_t side = caption.Height() - 2 * kCloseBoxMargin;
    if (side <= 0 || caption.Width() < side + 2 * kCloseBoxMargin)
        return {};
    const int32_t right = caption.right - kCloseBoxMargin;
    const int32_t top = caption.top + kCloseBoxMargin;
    return {right - side, top, right, top + side};
}

void DrawCloseBox(gfx::DeviceContext& dc, const gfx::Rect& box) {
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, SysColor::ButtonShadow));
    dc.SelectBrush(gfx::Brush::Solid(SysColor::ButtonFace));
    dc.Rectangle(box);
    // A cross inside, clear of the outline.
    const gfx::Rect cross = box.Inflate(-4);
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, SysColor::ButtonText));
    dc.MoveTo(cross.TopLeft());
    dc.LineTo(cross.BottomRight());
    // The rising diagonal starts on the last row inside the cross and ends one step beyond its top
    // right pixel, matching the falling one: {86, 10, 90, 14} runs from (86, 13) to (90, 9).
    dc.MoveTo({cross.left, cross.bottom - 1});
    dc.LineTo({cross.right, cross.top - 1});
}

} // namespace

WindowFrame::WindowFrame(Style style_, gfx::Size windowSize)
    : style(style_), size(std::max(windowSize.cx, 0), std::max(windowSize.cy, 0)) {
    // One thickness applies to all four sides; when several border bits are set, the first match
    // in this order wins.
    if (Has(style_, Style::SizingBorder))
        thickness = Metrics::SizingBorder;
    else if (Has(style_, Style::ModalFrame))
        thickness = Metrics::ModalFrame;
    else if (Has(style_, Style::Border))
        thickness = Metrics::Border;
    caption = Has(style_, Style::Caption);

    // Each part takes what is left; none grows past the window.
    int32_t left = std::min(thickness, size.cx);
    int32_t top = std::min(thickness, size.cy);
    // The lower bound keeps the inside from turning inside out: with thickness 3 and width 5, left
    // is 3 and right is 3 rather than 2, so the width is zero.
    int32_t right = std::max(left, size.cx - thickness);
    int32_t bottom = std::max(top, size.cy - thickness);
    if (caption) {
        int32_t captionBottom = std::min(top + Metrics::CaptionHeight, bottom);
        captionRect = {left, top, right, captionBottom};
        top = captionBottom;
        if (Has(style_, Style::SysMenu))
            closeBox = CloseBoxIn(captionRect);
    }
    // The vertical bar is cut first, at full height, and the horizontal one then ends at its left
    // edge.
    if (Has(style_, Style::VScroll)) {
        int32_t barLeft = std::max(left, right - Metrics::ScrollBarSize);
        vBar = {barLeft, top, right, bottom};
        right = barLeft;
    }
    if (Has(style_, Style::HScroll)) {
        int32_t barTop = std::max(top, bottom - Metrics::ScrollBarSize);
        hBar = {left, barTop, right, bottom};
        bottom = barTop;
        // With both bars the corner belongs to neither. For an inside of {0, 0, 100, 80} and a bar
        // size of 16, vBar shrinks to {84, 0, 100, 64}, hBar is {0, 64, 84, 80} and growBox {84,
        // 64, 100, 80}.
        if (!vBar.IsEmpty()) {
            vBar.bottom = barTop;
            growBox = {vBar.left, barTop, vBar.right, hBar.bottom};
        }
    }
    client = {left, top, right, bottom};
}

uint32_t WindowFrame::HitTest(gfx::Point p) const {
    if (!gfx::Rect(0, 0, size.cx, size.cy).Contains(p))
        return HitCode::Nowhere;
    if (client.Contains(p))
        return HitCode::Client;
    if (vBar.Contains(p))
        return HitCode::VScroll;
    if (hBar.Contains(p))
        return HitCode::HScroll;
    if (growBox.Contains(p))
        return HitCode::GrowBox;
    // Must come before the caption, which contains the close box and would otherwise claim its
    // points.
    if (closeBox.Contains(p))
        return HitCode::Close;
    if (captionRect.Contains(p))
        return HitCode::Caption;
    if (!Has(style, Style::SizingBorder))
        return thickness > 0 ? HitCode::Border : HitCode::Nowhere;
    bool left = p.x < thickness;
    bool right = p.x >= size.cx - thickness;
    bool top = p.y < thickness;
    bool bottom = p.y >= size.cy - thickness;
    // Corners are squares of the border's thickness: at thickness 4, (2, 3) is TopLeft but (2, 10)
    // is Left.
    if (top)
        return left ? HitCode::TopLeft : right ? HitCode::TopRight : HitCode::Top;
    if (bottom)
        return left ? HitCode::BottomLeft : right ? HitCode::BottomRight : HitCode::Bottom;
    if (left)
        return HitCode::Left;
    if (right)
        return HitCode::Right;
    return HitCode::Nowhere;
}

void WindowFrame::Draw(gfx::DeviceContext& dc, std::string_view caption_, const ScrollBar& hBar_,
                       const ScrollBar& vBar_) const {
    // Paired with Restore at the end, so the pens, brushes, font and text settings chosen here
    // don't leak to the caller.
    int32_t saved = dc.Save();
    if (thickness > 0) {
        gfx::Rect outer(0, 0, size.cx, size.cy);
        // A dark outline with a face-coloured band inside it.
        for (int32_t i = 0; i < thickness; ++i) {
            gfx::Rect ring = outer.Inflate(-i);
            dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0,
                                  i == 0 ? SysColor::WindowFrame : SysColor::ButtonFace));
            // Without a fill, each ring touches only its own outline and leaves the pixels inside
            // it alone.
            dc.SelectBrush(gfx::Brush::Null());
            dc.Rectangle(ring);
        }
    }
    if (caption && !captionRect.IsEmpty()) {
        dc.FillSolidRect(captionRect, SysColor::ActiveCaption);
        dc.SetBkMode(gfx::BkMode::Transparent);
        dc.SetTextColor(SysColor::CaptionText);
        dc.SelectFont(gfx::Font("MS Sans Serif", gfx::Font::kDefaultHeight, gfx::Font::kBold));
        gfx::Rect text = captionRect.Inflate(-4, 0);
        // Keeps a long title from running under the close box; the maximum stops the text
        // rectangle from getting a negative width.
        if (!closeBox.IsEmpty())
            text.right = std::max(text.left, closeBox.left - kCloseBoxMargin);
        dc.DrawText(caption_, text,
                    gfx::TextFormat::Left | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
        if (!closeBox.IsEmpty())
            DrawCloseBox(dc, closeBox);
    }
    if (!hBar.IsEmpty())
        hBar_.Draw(dc, hBar, Bar::Horz);
    if (!vBar.IsEmpty())
        vBar_.Draw(dc, vBar, Bar::Vert);
    if (!growBox.IsEmpty())
        dc.FillSolidRect(growBox, SysColor::ButtonFace);
    dc.Restore(saved);
}

} // namespace pv::ui
