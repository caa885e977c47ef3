#pragma once

// Runs the pathvane program as a user would, from a shell, with standard
// input from a text, and collects what it printed and its exit code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pv::test {

struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A path for a scratch file of this test.
inline std::string ScratchPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two build folders running the suite at once apart.
    return ::testing::TempDir() + "pv_" + std::to_string(getpid()) + "_" + test->name() + "_" +
           name;
}

inline std::string ShellQuoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs `command` (a program on PATH or by its path, and its arguments).
// Standard output goes to `output` when one is given (such as /dev/full),
// and is then not collected. `shellSetup` runs in the same shell first (a
// `ulimit`, say).
inline Ran Run(const std::vector<std::string>& command, const std::string& input = "",
               const std::string& output = "", const std::string& shellSetup = "") {
    const std::string in = ScratchPath("stdin");
    const std::string out = output.empty() ? ScratchPath("stdout") : output;
    const std::string err = ScratchPath("stderr");
    WriteWholeFile(in, input);
    // Under the leak sanitizer the program's report of suppressed leaks
    // would join what it prints.
    std::string line = shellSetup + "LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\"";
    for (const std::string& arg : command)
        line += " " + ShellQuoted(arg);
    line += " <" + ShellQuoted(in) + " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    const int status = std::system(line.c_str());
    Ran ran;
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = output.empty() ? ReadWholeFile(out) : "";
    ran.err = ReadWholeFile(err);
    return ran;
}

inline Ran Pathvane(std::vector<std::string> args, const std::string& input = "",
                    const std::string& output = "") {
    args.insert(args.begin(), PV_PATHVANE);
    return Run(args, input, output);
}

inline Ran PathvaneAfter(const std::string& shellSetup, std::vector<std::string> args) {
    args.insert(args.begin(), PV_PATHVANE);
    return Run(args, "", "", shellSetup);
}

} // namespace pv::test
