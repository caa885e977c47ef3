// The registry file reader: any bytes give a tree or an error, and a tree
// read back from its own text is the same tree.

#include "platform/ole/RegistryTree.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    pv::ole::RegistryTree tree;
    if (!pv::ole::RegistryTree::FromText(text, tree).Ok())
        return 0;
    pv::ole::RegistryTree again;
    if (!pv::ole::RegistryTree::FromText(tree.ToText(), again).Ok() || !(again == tree))
        std::abort();
    return 0;
}
