/*
 * Spawns a program, optionally with its standard output on a pipe, and tracks it until it has been
 * waited for. The members pid, out and exited carry the state: Exited() polls and Terminate()
 * blocks, and whichever sees the end first stores the exit code and drains the pipe. Signals go
 * out only after Exited() has returned false, since a process id can be reused once it has been
 * waited for.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pv::ui::gtk::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args, Stdout output_) {
    if (args.empty()) {
        error = "no program named";
        return;
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (output_ == Stdout::Capture) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        // The pipe's own descriptors close on exec, so the child keeps just this copy.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else if (output_ == Stdout::Discard) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, reading would never reach end of file.
    if (pipeFds[1] >= 0)
        close(pipeFds[1]);
    // posix_spawnp returns the error number itself and need not set errno.
    if (rc != 0) {
        pid = -1;
        error = "cannot start " + args[0] + ": " + std::strerror(rc);
        if (pipeFds[0] >= 0)
            close(pipeFds[0]);
        return;
    }
    if (pipeFds[0] >= 0) {
        out = pipeFds[0];
        fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    }
}

ChildProcess::~ChildProcess() {
    if (pid > 0 && !Exited()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (out >= 0)
        close(out);
}

bool ChildProcess::Exited() {
    if (pid <= 0 || exited)
        return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return false;
    // The process can be waited for just once, so the flag keeps later calls from trying again.
    exited = true;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Drain();
    return true;
}

const std::string& ChildProcess::Output() {
    Drain();
    return output;
}

void ChildProcess::Terminate() {
    if (pid <= 0 || Exited())
        return;
    kill(pid, SIGTERM);
    // A stopped process would keep the signal waiting.
    kill(pid, SIGCONT);
    int status = 0;
    waitpid(pid, &status, 0);
    exited = true;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Drain();
}

void ChildProcess::Stop() {
    if (pid > 0 && !Exited())
        kill(pid, SIGSTOP);
}

void ChildProcess::Continue() {
    if (pid > 0 && !Exited())
        kill(pid, SIGCONT);
}

void ChildProcess::Drain() {
    if (out < 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(out, buffer, sizeof buffer);
        // Zero is end of file; an empty pipe gives -1 at once because out is non-blocking.
        if (n <= 0)
            return;
        output.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace pv::ui::gtk::test
