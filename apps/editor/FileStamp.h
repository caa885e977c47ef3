#pragma once

// What a file was when the editor last read or wrote it, so that a save
// can tell whether another program has changed it since: whether it
// existed, and which file it was (device and inode), its size and its
// modification time. A link is followed to the file it names.

#include <cstdint>
#include <filesystem>

namespace pv::apps {

struct FileStamp {
    // The file at `path` as it is now; a missing file (or one that cannot
    // be looked at) is a stamp of its own.
    static FileStamp Of(const std::filesystem::path& path);

    bool operator==(const FileStamp&) const = default;

    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
};

} // namespace pv::apps
