// The reader of saved control state: any bytes give a bag or an error, and a
// bag read back from its own text is the same bag.

#include "platform/ole/PropertyBag.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    pv::ole::PropertyBag bag;
    if (!pv::ole::PropertyBag::FromText(text, bag).Ok())
        return 0;
    pv::ole::PropertyBag again;
    if (!pv::ole::PropertyBag::FromText(bag.ToText(), again).Ok() || !(again == bag))
        std::abort();
    return 0;
}
