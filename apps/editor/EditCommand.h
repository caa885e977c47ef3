#pragma once

// pathvane edit [FILE] and pathvane view FILE: the desktop editor on the
// screen named by DISPLAY. Exit codes: ExitCode.h (kDone after Quit).

#include <span>
#include <string_view>

namespace pv::apps {

int RunEdit(std::span<const std::string_view> args);
int RunView(std::span<const std::string_view> args);

} // namespace pv::apps
