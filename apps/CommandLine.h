#pragma once

// The arguments of one diagram subcommand: the one FILE, flags, options
// with one value and options with two. A problem with them is printed with
// a pointer to the help, and the command exits with kBadUsage.

#include "Subcommands.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::apps {

struct CommandLine {
    CommandLine(std::string_view name_, std::string usage_,
                std::vector<std::string_view> flags_ = {},
                std::vector<std::string_view> valued_ = {},
                std::vector<std::string_view> paired_ = {});

    // kDone when the arguments are fine, with `help` set when the help was
    // asked for and printed; otherwise the exit code, with the problem
    // printed.
    int Parse(Args args);
    // Prints the problem; returns kBadUsage.
    int Fail(const std::string& problem) const;

    bool Has(std::string_view flag) const;
    // The values of the option's last occurrence; none when not given.
    std::optional<std::string_view> Value(std::string_view option) const;
    std::optional<std::pair<std::string_view, std::string_view>>
    Values(std::string_view option) const;

    std::string_view name;
    std::string usage;
    std::vector<std::string_view> flags;
    std::vector<std::string_view> valued;
    std::vector<std::string_view> paired;

    std::optional<std::string_view> file;
    bool help = false;

private:
    struct Given {
        std::string_view option;
        std::vector<std::string_view> values;
    };
    const Given* Last(std::string_view option) const;
    // The number of values the option takes; none for an unknown option.
    std::optional<std::size_t> Arity(std::string_view option) const;

    std::vector<Given> given;
};

} // namespace pv::apps
