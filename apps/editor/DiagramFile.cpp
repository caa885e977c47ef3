#include "DiagramFile.h"

#include "model/DiagramStream.h"
#include "model/ReadError.h"
#include "persist/DiagramDocument.h"
#include "view/LayoutMgr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pv::apps {

namespace {

namespace fs = std::filesystem;

// The canvas size the editor container gives its view.
constexpr gfx::Rect kScratchRect{0, 0, 600, 500};

// One-line text holds "-br-" and no line feed but those at its very end.
bool IsOneLine(std::string_view text) {
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string_view::npos)
        return false;
    std::string_view body = text.substr(0, end + 1);
    return body.find('\n') == std::string_view::npos && body.find("-br-") != std::string_view::npos;
}

std::string Reason(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The mode a new file gets from the process's mask.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::optional<std::string> ReadDiagramFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::string bytes = text.str();
    if (!IsOneLine(bytes))
        return bytes;
    return FromOneLine(bytes.substr(0, bytes.find_last_not_of("\r\n") + 1));
}

std::optional<std::string> ReaderMessage(const std::string& lines) {
    LayoutMgr scratch;
    if (!scratch.Create(nullptr, kScratchRect, ui::Style::None))
        return std::string("Loading the pathvane failed");
    std::istringstream in(lines);
    DiagramStream stream(in);
    int16_t zoom = scratch.GetZoom();
    try {
        ReadDocument(stream, scratch.GetModelMgr(), zoom);
    } catch (const ReadError& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("Loading the pathvane failed");
    }
    return std::nullopt;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::path target = path;
    // A missing file is no symbolic link (the query's error only says so).
    if (fs::is_symlink(path, ec)) {
        target = fs::weakly_canonical(path, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    struct stat existing;
    mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();

    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = Reason(errno);
        return false;
    }
    bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int writeError = errno;
    if (close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    if (written)
        writeError = errno;
    unlink(temporary.c_str());
    error = Reason(writeError);
    return false;
}

fs::path ProcessDefinitionPath(const fs::path& path) {
    fs::path xml = path;
    if (xml.extension() == ".xml")
        return xml += ".xml";
    return xml.replace_extension(".xml");
}

} // namespace pv::apps
