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
    dc.MoveTo({cross.left, cross.bottom - 1});
    dc.LineTo({cross.right, cross.top - 1});
}

} // namespace

WindowFrame::WindowFrame(Style style, gfx::Size windowSize)
    : style_(style), size_(std::max(windowSize.cx, 0), std::max(windowSize.cy, 0)) {
    if (Has(style, Style::SizingBorder))
        thickness_ = Metrics::SizingBorder;
    else if (Has(style, Style::ModalFrame))
        thickness_ = Metrics::ModalFrame;
    else if (Has(style, Style::Border))
        thickness_ = Metrics::Border;
    caption_ = Has(style, Style::Caption);

    // Each part takes what is left; none grows past the window.
    int32_t left = std::min(thickness_, size_.cx);
    int32_t top = std::min(thickness_, size_.cy);
    int32_t right = std::max(left, size_.cx - thickness_);
    int32_t bottom = std::max(top, size_.cy - thickness_);
    if (caption_) {
        int32_t captionBottom = std::min(top + Metrics::CaptionHeight, bottom);
        captionRect_ = {left, top, right, captionBottom};
        top = captionBottom;
        if (Has(style, Style::SysMenu))
            closeBox_ = CloseBoxIn(captionRect_);
    }
    if (Has(style, Style::VScroll)) {
        int32_t barLeft = std::max(left, right - Metrics::ScrollBarSize);
        vBar_ = {barLeft, top, right, bottom};
        right = barLeft;
    }
    if (Has(style, Style::HScroll)) {
        int32_t barTop = std::max(top, bottom - Metrics::ScrollBarSize);
        hBar_ = {left, barTop, right, bottom};
        bottom = barTop;
        if (!vBar_.IsEmpty()) {
            vBar_.bottom = barTop;
            growBox_ = {vBar_.left, barTop, vBar_.right, hBar_.bottom};
        }
    }
    client_ = {left, top, right, bottom};
}

uint32_t WindowFrame::HitTest(gfx::Point p) const {
    if (!gfx::Rect(0, 0, size_.cx, size_.cy).Contains(p))
        return HitCode::Nowhere;
    if (client_.Contains(p))
        return HitCode::Client;
    if (vBar_.Contains(p))
        return HitCode::VScroll;
    if (hBar_.Contains(p))
        return HitCode::HScroll;
    if (growBox_.Contains(p))
        return HitCode::GrowBox;
    if (closeBox_.Contains(p))
        return HitCode::Close;
    if (captionRect_.Contains(p))
        return HitCode::Caption;
    if (!Has(style_, Style::SizingBorder))
        return thickness_ > 0 ? HitCode::Border : HitCode::Nowhere;
    bool left = p.x < thickness_;
    bool right = p.x >= size_.cx - thickness_;
    bool top = p.y < thickness_;
    bool bottom = p.y >= size_.cy - thickness_;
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

void WindowFrame::Draw(gfx::DeviceContext& dc, std::string_view caption, const ScrollBar& hBar,
                       const ScrollBar& vBar) const {
    int32_t saved = dc.Save();
    if (thickness_ > 0) {
        gfx::Rect outer(0, 0, size_.cx, size_.cy);
        // A dark outline with a face-coloured band inside it.
        for (int32_t i = 0; i < thickness_; ++i) {
            gfx::Rect ring = outer.Inflate(-i);
            dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0,
                                  i == 0 ? SysColor::WindowFrame : SysColor::ButtonFace));
            dc.SelectBrush(gfx::Brush::Null());
            dc.Rectangle(ring);
        }
    }
    if (caption_ && !captionRect_.IsEmpty()) {
        dc.FillSolidRect(captionRect_, SysColor::ActiveCaption);
        dc.SetBkMode(gfx::BkMode::Transparent);
        dc.SetTextColor(SysColor::CaptionText);
        dc.SelectFont(gfx::Font("MS Sans Serif", gfx::Font::kDefaultHeight, gfx::Font::kBold));
        gfx::Rect text = captionRect_.Inflate(-4, 0);
        if (!closeBox_.IsEmpty())
            text.right = std::max(text.left, closeBox_.left - kCloseBoxMargin);
        dc.DrawText(caption, text,
                    gfx::TextFormat::Left | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
        if (!closeBox_.IsEmpty())
            DrawCloseBox(dc, closeBox_);
    }
    if (!hBar_.IsEmpty())
        hBar.Draw(dc, hBar_, Bar::Horz);
    if (!vBar_.IsEmpty())
        vBar.Draw(dc, vBar_, Bar::Vert);
    if (!growBox_.IsEmpty())
        dc.FillSolidRect(growBox_, SysColor::ButtonFace);
    dc.Restore(saved);
}

} // namespace pv::ui
