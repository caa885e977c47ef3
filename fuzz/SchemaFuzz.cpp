// The diagram text as a host hands it to the control in `schema`, the
// one-line form (a raw line feed ends a line too): any bytes give a whole
// diagram whose written text reads back the same, or a message and an
// empty canvas. A text without a raw line feed is the one-line form of
// exactly the text it reads as.

#include "FuzzHost.h"

#include "persist/DiagramDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pv::fuzz::FuzzHost host;
    const std::string schema(reinterpret_cast<const char*>(data), size);
    if (schema.find('\n') == std::string::npos && pv::ToOneLine(pv::FromOneLine(schema)) != schema)
        pv::fuzz::FuzzHost::Fail("two texts share the one-line form " + schema);
    host.ReadSchema(schema);
    return 0;
}
