#pragma once

// The one answer to "may this object be gone once the nested loop returns?"
// Windows, shapes and trackers have a Lifetime and offer Watch(); code that
// waits in a nested loop (a tracker, a popup menu, a dialog, a message box)
// watches every object it does not own before the wait and checks after
// every wait, before touching the object again:
//
//     const ui::Watched self = Watch();
//     MessageBox(this, text);
//     if (self.IsGone())
//         return;
//
// Whoever would close something while such a loop runs defers the close
// instead (ModalScope::WhenNoneOpen), so the check is the last guard.

#include <memory>

namespace pv::ui {

class Watched {
public:
    // Watches nothing: gone from the start.
    Watched() = default;
    // True once the life watched has ended.
    bool IsGone() const { return token.expired(); }

private:
    friend class Lifetime;
    explicit Watched(std::weak_ptr<const bool> token_) : token(std::move(token_)) {}
    std::weak_ptr<const bool> token;
};

// The life of the object that holds it: it ends with the object, or earlier
// with Renew.
class Lifetime {
public:
    Lifetime() = default;
    // A copy belongs to another object, with a life of its own.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    // The token is made by the first Watch, so an object never watched
    // (most shapes of a large diagram) carries none.
    Watched Watch() const {
        if (!token)
            token = std::make_shared<const bool>(true);
        return Watched(token);
    }
    // Ends the life watched so far and begins another: what watched the old
    // one sees it gone (a window destroyed, whose object lives on). Allocates
    // nothing, so that a destroy may call it.
    void Renew() noexcept { token.reset(); }

private:
    mutable std::shared_ptr<const bool> token;
};

} // namespace pv::ui
