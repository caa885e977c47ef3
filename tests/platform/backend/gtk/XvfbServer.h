#pragma once

// A virtual X server of our own for the desktop tests, so that they run the
// same on a machine without a display (CI, as root) and never touch a
// person's screen. Xvfb picks a free display number itself and tells it
// once it accepts connections (-displayfd), so nothing waits blindly and
// two runs side by side do not collide. Only this process's server is
// stopped, when the test program ends.

#include "platform/gfx/Geometry.h"

#include <sys/types.h>

#include <string>

namespace pv::ui::gtk::test {

class XvfbServer {
public:
    static constexpr gfx::Size kScreen{1280, 1024};

    // Started on first use, with DISPLAY set to it for this process and the
    // programs it starts.
    static XvfbServer& Shared();

    bool IsRunning() const { return pid > 0; }
    // Why it is not running.
    const std::string& Error() const { return error; }
    // ":N"
    const std::string& Display() const { return display; }

private:
    XvfbServer();
    ~XvfbServer();

    pid_t pid = -1;
    std::string display;
    std::string error;
};

} // namespace pv::ui::gtk::test
