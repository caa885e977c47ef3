/*
 * Fills a stamp from a single stat call; any failure gives the default stamp, exists false and the
 * rest zero, so two failures compare equal.
 */
#include "FileStamp.h"

#include <sys/stat.h>

namespace pv::apps {

FileStamp FileStamp::Of(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true,
            static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec),
            static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

} // namespace pv::apps
