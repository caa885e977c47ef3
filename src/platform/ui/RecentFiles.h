#pragma once

// The files a program opened or saved lately, most recent first. The
// process keeps them in memory by default; a desktop backend puts its own
// list in place (GTK's recently used files), which other programs share
// and which outlives the process.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pv::ui {

class RecentFiles {
public:
    virtual ~RecentFiles() = default;

    // Puts `file` (an absolute path) first, of MIME type `mimeType`.
    virtual void Add(const std::filesystem::path& file, const std::string& mimeType) = 0;
    // At most `count` files added by this program, most recent first,
    // leaving out those that no longer exist.
    virtual std::vector<std::filesystem::path> List(size_t count) const = 0;

    // The list in place: the desktop's, or the process's own.
    static RecentFiles& Get();
    // Puts `list` in place (null: back to the process's own). It must
    // outlive its use.
    static void SetList(RecentFiles* list);
};

// The process's own kind of list, in memory.
class MemoryRecentFiles : public RecentFiles {
public:
    void Add(const std::filesystem::path& file, const std::string& mimeType) override;
    std::vector<std::filesystem::path> List(size_t count) const override;

private:
    std::vector<std::filesystem::path> files;
};

} // namespace pv::ui
