/*
 * Gives tests a folder of their own and helpers that read and write whole files byte for byte.
 */
#pragma once

// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pv::ole {

class TempFolder {
public:
    // mkdtemp fills in the X characters in place, so it needs a writable string; on failure the
    // path stays empty.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pv-ole-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    // A copy would remove the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace pv::ole
