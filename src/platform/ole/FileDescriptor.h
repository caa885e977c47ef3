#pragma once

// An open file descriptor, closed when it goes.

#include <unistd.h>

namespace pv::ole {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd_) : fd(fd_) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    int Get() const { return fd; }
    // Closes now, so that a failing close (a full disk on some file
    // systems) is seen; errno says why.
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

} // namespace pv::ole
