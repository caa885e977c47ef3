// The diagram text in its multi-line form, as files hold it, put into
// `schema` in the one-line form: any bytes come back exactly from the
// one-line form, and give a whole diagram whose written text reads back
// the same, or a message and an empty canvas.

#include "FuzzHost.h"

#include "persist/DiagramDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pv::fuzz::FuzzHost host;
    const std::string_view lines(reinterpret_cast<const char*>(data), size);
    const std::string oneLine = pv::ToOneLine(lines);
    if (oneLine.find('\n') != std::string::npos || pv::FromOneLine(oneLine) != lines)
        pv::fuzz::FuzzHost::Fail("the one-line form does not come back exactly");
    host.ReadSchema(oneLine);
    return 0;
}
