#pragma once

// The about box: dialog 1 of the module, with the product's description,
// its version, the maker's notice and one default "Close" button (IDOK)
// that ends it.
//     AboutBox().DoModal(window);

#include "platform/ui/Dialog.h"

namespace pv {

class AboutBox : public ui::Dialog {
public:
    AboutBox();
};

} // namespace pv
