#pragma once

// The close box in the caption of a window with a system menu. A press on
// it is followed until the release, as a push button's is: a release on the
// box sends the window Msg::Close; a release elsewhere, or the loss of the
// capture, closes nothing.

namespace pv::ui {

class Window;

// Runs the press that began on `window`'s close box; returns once it is
// released. Safe when the window goes away meanwhile.
void TrackCloseBox(Window& window);

} // namespace pv::ui
