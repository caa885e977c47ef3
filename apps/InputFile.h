#pragma once

// Input files of the tools and the editor: a regular file, or standard
// input. Anything else (a folder, a FIFO, a device such as /dev/zero) is
// refused before a byte is read, so that no input can block or grow
// without end, and so is a file larger than kMaxInputSize.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pv::apps {

// Beyond any diagram a person draws: the scale suite's 1,000,000 tasks and
// 1,000,000 connectors are 249 MB in the multi-line form (about 290 MB in
// the one-line form, which is refused). Anything larger is some other file
// given by mistake, and reading it would take gigabytes.
inline constexpr std::size_t kMaxInputSize = std::size_t{256} << 20;

// The bytes of a regular file. None when it cannot be read, and then
// `error` says why: the system's reason ("No such file or directory", "Is a
// directory"), "not a regular file", or "larger than 256 MB".
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string& error);

// The bytes of standard input, whatever it is, up to kMaxInputSize; none,
// with `error` as above, when it cannot be read or holds more.
std::optional<std::string> ReadStandardInput(std::string& error);

// ReadStandardInput for "-", else ReadRegularFile.
std::optional<std::string> ReadInput(std::string_view path, std::string& error);

} // namespace pv::apps
