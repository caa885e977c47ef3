#pragma once

// Choosing a file the way the desktop does. A desktop backend puts its own
// chooser in place (GTK's native one); where none is, a program asks in a
// dialog of its own (FileChooser::Native() is null).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pv::ui {

class Window;

// Files whose names match one of the patterns ("*.pvd"), under a name that
// the chooser shows ("Pathvane diagrams").
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

struct FileRequest {
    enum class Action { Open, Save };
    Action action = Action::Open;
    // The chooser's title ("Open").
    std::string title;
    // Where it starts; the name it suggests (Save only).
    std::filesystem::path folder;
    std::string name;
    // The first is chosen at the start.
    std::vector<FileFilter> filters;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Asks, modal over `owner` (may be null), for the file to open or to
    // save to; none when the person cancels. A file chosen to save to may
    // exist: asking before replacing it is the caller's.
    virtual std::optional<std::filesystem::path> Choose(const Window* owner,
                                                        const FileRequest& request) = 0;

    // The desktop's chooser; null when the backend has none.
    static FileChooser* Native();
    // Puts `chooser` in place (null: none). It must outlive its use.
    static void SetNative(FileChooser* chooser);
};

} // namespace pv::ui
