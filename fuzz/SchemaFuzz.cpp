// The diagram text as a host hands it to the control in `schema`, the
// one-line form (a raw line feed ends a line too): any bytes give a whole
// diagram whose written text reads back the same, or a message and an
// empty canvas.

#include "FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pv::fuzz::FuzzHost host;
    host.ReadSchema(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
