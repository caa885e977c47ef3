/*
 * Starts Xvfb as a child process, learns its display number through a pipe and points DISPLAY at
 * it. The constructor does all of this and returns only when the number has arrived or the start
 * has failed. On failure the error text is set and the pid stays -1, so the destructor has nothing
 * to stop.
 */
#include "XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace pv::ui::gtk::test {

namespace {

// Xvfb takes well under a second; a loaded machine gets more.
constexpr int kStartLimitMs = 20000;

} // namespace

XvfbServer& XvfbServer::Shared() {
    // Built on the first call and destroyed at normal program exit, which stops the server.
    static XvfbServer server;
    return server;
}

XvfbServer::XvfbServer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // The write end must reach Xvfb: a dup without close-on-exec.
    int displayFd = fcntl(fds[1], F_DUPFD, 3);
    std::string screen = std::to_string(kScreen.cx) + "x" + std::to_string(kScreen.cy) + "x24";
    std::string fdText = std::to_string(displayFd);
    std::vector<std::string> args{"Xvfb", "-displayfd", fdText, "-screen", "0",
                                  screen, "-nolisten",  "tcp",  "-noreset"};
    // The pointers refer to the strings in args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid_ = -1;
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Both write ends are closed here so that Xvfb's copy is the last one. If it exits early, read
    // returns 0 at once and the loop need not wait out the time limit.
    close(displayFd);
    close(fds[1]);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (rc != 0) {
        close(fds[0]);
        error =
            std::string("cannot run Xvfb: ") + std::strerror(rc) + " (scripts/setup installs it)";
        return;
    }

    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on until the newline ends it.
    while (number.find('\n') == std::string::npos) {
        if (poll(&p, 1, kStartLimitMs) <= 0)
            break;
        char buffer[16];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        // A server that gave no number is killed and reaped here, because the destructor will not
        // know its pid.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        error = "Xvfb did not report a display number";
        return;
    }
    pid = pid_;
    // The text "99\n" becomes ":99".
    display = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace pv::ui::gtk::test
