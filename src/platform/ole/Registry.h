#pragma once

// The registry of the component services, kept in one file that modules
// write when they register and hosts read when they activate a class.
//
// Every change is one step under an exclusive lock on a companion file
// ("<registry>.lock"): read the file, change the tree, write a temporary file
// beside it and rename it into place. A reader therefore sees the whole old
// or the whole new registry, and two processes registering at once each see
// the other's keys. A file that cannot be read or is damaged stops the step
// before anything is written, so it is never replaced by a smaller registry.

#include "platform/ole/RegistryTree.h"
#include "platform/ole/Result.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace pv::ole {

class Registry {
public:
    // How long an update waits by default for another process to finish its
    // own; after that it fails rather than hang behind a stuck process.
    static constexpr std::chrono::milliseconds kLockTimeout{10000};

    explicit Registry(std::filesystem::path file_,
                      std::chrono::milliseconds lockTimeout_ = kLockTimeout)
        : file(std::move(file_)), lockTimeout(lockTimeout_) {}

    // The path from PATHVANE_REGISTRY, else $XDG_CONFIG_HOME/pathvane/registry
    // (when that is an absolute path), else $HOME/.config/pathvane/registry.
    // Unset and empty variables count alike; E_FAIL when none gives a path.
    static Status DefaultPath(std::filesystem::path& path);

    const std::filesystem::path& Path() const { return file; }

    // Reads the whole registry. A file that does not exist is an empty
    // registry. An unreadable or damaged file gives REGDB_E_READREGDB with a
    // message naming the file and the fault.
    Status Read(RegistryTree& tree) const;

    // Changes the registry in one step: edit receives the current tree and
    // the result is written when edit succeeds and changed something. A
    // failing edit writes nothing and its status is returned. The edit must
    // not start another update: it would wait for the lock it holds until the
    // timeout. Failures of the step itself: REGDB_E_READREGDB as Read,
    // REGDB_E_WRITEREGDB when the lock, the temporary file or the rename fails
    // (the file keeps its old content).
    Status Update(const std::function<Status(RegistryTree&)>& edit);

private:
    std::filesystem::path file;
    std::chrono::milliseconds lockTimeout;
};

} // namespace pv::ole
