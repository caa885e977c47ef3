// The diagram text in its multi-line form, as files hold it, put into
// `schema` in the one-line form: any bytes give a whole diagram whose
// written text reads back the same, or a message and an empty canvas.

#include "FuzzHost.h"

#include "persist/DiagramDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pv::fuzz::FuzzHost host;
    host.ReadSchema(pv::ToOneLine({reinterpret_cast<const char*>(data), size}));
    return 0;
}
