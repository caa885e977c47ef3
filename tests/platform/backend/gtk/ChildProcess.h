#pragma once

// A program that a test starts and watches: found on PATH or by its path,
// its standard output read without blocking, so that the test keeps its own
// loop running while the program works. A process still running when its
// object goes is killed.

#include <sys/types.h>

#include <string>
#include <vector>

namespace pv::ui::gtk::test {

class ChildProcess {
public:
    enum class Stdout { Inherit, Capture, Discard };

    // Starts args[0] with the arguments; Error() says why when it could not.
    explicit ChildProcess(const std::vector<std::string>& args, Stdout output_ = Stdout::Inherit);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    const std::string& Error() const { return error; }
    // True once the process has ended (or never started).
    bool Exited();
    // The exit code; -1 while running, when killed by a signal, or not started.
    int ExitCode() const { return exitCode; }
    // Everything the process wrote to its standard output so far.
    const std::string& Output();
    // Sends SIGTERM and waits for the process to end.
    void Terminate();
    // Stops the process where it is (SIGSTOP), and lets it go on (SIGCONT).
    void Stop();
    void Continue();

private:
    void Drain();

    pid_t pid = -1;
    int out = -1;
    bool exited = false;
    int exitCode = -1;
    std::string output;
    std::string error;
};

} // namespace pv::ui::gtk::test
