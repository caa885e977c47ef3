/*
 * Keeps the default list in memory and lets SetList put another in front of it; Get falls back to
 * the default while none is set.
 */
#include "platform/ui/RecentFiles.h"

#include <algorithm>
#include <system_error>

namespace pv::ui {

namespace {

struct State {
    MemoryRecentFiles memory;
    RecentFiles* list = nullptr;
};

State& Lists() {
    static State state;
    return state;
}

} // namespace

void MemoryRecentFiles::Add(const std::filesystem::path& file, const std::string&) {
    // Removing the file first keeps each path in the list once.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.insert(files.begin(), file);
}

std::vector<std::filesystem::path> MemoryRecentFiles::List(size_t count) const {
    std::vector<std::filesystem::path> out;
    for (const std::filesystem::path& file : files) {
        if (out.size() == count)
            break;
        // With an error code, a failing check skips the file instead of throwing. Skipped files
        // stay in `files` and show up again if they return.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            out.push_back(file);
    }
    return out;
}

RecentFiles& RecentFiles::Get() {
    State& s = Lists();
    return s.list ? *s.list : s.memory;
}

void RecentFiles::SetList(RecentFiles* list) {
    Lists().list = list;
}

} // namespace pv::ui
