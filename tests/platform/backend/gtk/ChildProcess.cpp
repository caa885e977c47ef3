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

ChildProcess::ChildProcess(const std::vector<std::string>& args, Stdout output) {
    if (args.empty()) {
        error_ = "no program named";
        return;
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (output == Stdout::Capture) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            error_ = std::string("pipe: ") + std::strerror(errno);
            posix_spawn_file_actions_destroy(&actions);
            return;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else if (output == Stdout::Discard) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0)
        close(pipeFds[1]);
    if (rc != 0) {
        pid_ = -1;
        error_ = "cannot start " + args[0] + ": " + std::strerror(rc);
        if (pipeFds[0] >= 0)
            close(pipeFds[0]);
        return;
    }
    if (pipeFds[0] >= 0) {
        out_ = pipeFds[0];
        fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !Exited()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
}

bool ChildProcess::Exited() {
    if (pid_ <= 0 || exited_)
        return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    exited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Drain();
    return true;
}

const std::string& ChildProcess::Output() {
    Drain();
    return output_;
}

void ChildProcess::Terminate() {
    if (pid_ <= 0 || Exited())
        return;
    kill(pid_, SIGTERM);
    // A stopped process would keep the signal waiting.
    kill(pid_, SIGCONT);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Drain();
}

void ChildProcess::Stop() {
    if (pid_ > 0 && !Exited())
        kill(pid_, SIGSTOP);
}

void ChildProcess::Continue() {
    if (pid_ > 0 && !Exited())
        kill(pid_, SIGCONT);
}

void ChildProcess::Drain() {
    if (out_ < 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        output_.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace pv::ui::gtk::test
