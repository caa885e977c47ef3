#pragma once

// pathvane edit [FILE] and pathvane view FILE: the desktop editor on the
// screen named by DISPLAY. Exit codes: 0 after Quit, 2 bad usage or a file
// the viewer cannot show, 3 no display (or a build without the desktop).

#include <span>
#include <string_view>

namespace pv::apps {

int RunEdit(std::span<const std::string_view> args);
int RunView(std::span<const std::string_view> args);

} // namespace pv::apps
