/*
 * Sorts a subcommand's arguments into one FILE and a list of options with their values, guided by
 * three lists that set how many values an option takes. Parse stops at the first problem;
 * afterwards Has, Value and Values search what it stored. The stored arguments are views, so the
 * caller's text must outlive the object.
 */
#include "CommandLine.h"

#include "ExitCode.h"

#include <algorithm>
#include <iostream>

namespace pv::apps {

namespace {

bool Holds(const std::vector<std::string_view>& list, std::string_view item) {
    return std::ranges::find(list, item) != list.end();
}

} // namespace

CommandLine::CommandLine(std::string_view name_, std::string usage_,
                         std::vector<std::string_view> flags_,
                         std::vector<std::string_view> valued_,
                         std::vector<std::string_view> paired_)
    : name(name_), usage(std::move(usage_)), flags(std::move(flags_)), valued(std::move(valued_)),
      paired(std::move(paired_)) {}

int CommandLine::Fail(const std::string& problem) const {
    std::cerr << "pathvane " << name << ": " << problem << "\n"
              << "'pathvane " << name << " --help' describes the command.\n";
    return kBadUsage;
}

std::optional<std::size_t> CommandLine::Arity(std::string_view option) const {
    if (Holds(flags, option))
        return 0;
    if (Holds(valued, option))
        return 1;
    if (Holds(paired, option))
        return 2;
    return std::nullopt;
}

int CommandLine::Parse(Args args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help ends the parse at once, so FILE may be missing and later arguments go unread. Right
        // after an option that takes a value, "--help" is that value and does not get here.
        if (arg == "--help" || arg == "-h") {
            help = true;
            std::cout << usage;
            return kDone;
        }
        if (std::optional<std::size_t> arity = Arity(arg)) {
            // With 3 arguments and the option at index 1, one is left: enough for one value, not
            // for two. Values are taken as they stand, even with a leading dash.
            if (args.size() - i - 1 < *arity)
                return Fail(std::string(arg) +
                            (*arity == 1 ? " needs a value" : " needs two values"));
            given.push_back({arg, {args.begin() + i + 1, args.begin() + i + 1 + *arity}});
            i += *arity;
            continue;
        }
        // A lone "-" is let through as FILE, since it names standard input.
        if (arg.size() > 1 && arg.starts_with('-'))
            return Fail("unknown option '" + std::string(arg) + "'");
        if (file)
            return Fail("one FILE only, not also '" + std::string(arg) + "'");
        file = arg;
    }
    if (!file)
        return Fail("FILE is missing");
    return kDone;
}

const CommandLine::Given* CommandLine::Last(std::string_view option) const {
    // Searching from the back lets a repeated option override the earlier one: "--zoom 2 --zoom 5"
    // gives 5.
    const auto found = std::ranges::find(given.rbegin(), given.rend(), option, &Given::option);
    return found == given.rend() ? nullptr : &*found;
}

bool CommandLine::Has(std::string_view flag) const {
    return Last(flag) != nullptr;
}

std::optional<std::string_view> CommandLine::Value(std::string_view option) const {
    const Given* last = Last(option);
    if (!last)
        return std::nullopt;
    // Parse stored as many values as Arity gave, so this throws only when asked for an option that
    // takes none.
    return last->values.at(0);
}

std::optional<std::pair<std::string_view, std::string_view>>
CommandLine::Values(std::string_view option) const {
    const Given* last = Last(option);
    if (!last)
        return std::nullopt;
    return std::pair(last->values.at(0), last->values.at(1));
}

} // namespace pv::apps
