#include "persist/DiagramDocument.h"

#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/ViewServices.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <new>

namespace pv {

namespace {

constexpr int16_t kSignature = 4004;
constexpr int16_t kMajor = 1;
constexpr int16_t kMinor = 1;
// The string-table entry whose text reports a missing DATA block; the table
// has no such entry, so the user reads the missing-entry text.
constexpr uint32_t kNoDataText = IDS_NO_DATA;

std::string VersionMessage(double version) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Version not compatible.\nDocument Version Supported:%2.1f\n"
                  "Document Being Opened:%2.1f",
                  kMinor / 10.0 + kMajor, version);
    return text;
}

// A stream that can no longer be read counts as the end of the text, so the
// search for the DATA block always ends.
void ReadModel(DiagramStream& stream, ModelMgr& model) {
    for (;;) {
        if (stream.AtEnd() || stream.Failed())
            throw ReadError(ui::LoadResourceText(kNoDataText));
        const std::string line = stream.ReadLine();
        const auto [first, second] = ModelData::FirstTwoWords(line);
        if (first == "BEGIN" && second == "DATA")
            break;
    }
    try {
        model.GetModelData().Read(stream);
    } catch (const ReadError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw ReadOutOfMemory();
    } catch (...) {
        throw ReadError(kUnknownError);
    }
}

void ReadHeaderAndModel(DiagramStream& stream, ModelMgr& model, int16_t& zoom) {
    const int16_t signature = stream.ReadShort();
    if (stream.Failed() || signature != kSignature)
        throw ReadError("Not a valid Strelm Campaign Pathvane Definition");
    // A version or zoom that cannot be read fails the stream; the search
    // for the DATA block then ends as at the end of the text.
    const int16_t major = stream.ReadShort();
    const int16_t minor = stream.ReadShort();
    stream.SetVersion(major, minor);
    if (!stream.Failed() && (major > kMajor || (major == kMajor && minor > kMinor)))
        throw ReadError(VersionMessage(stream.Version()));
    const int16_t read = stream.ReadShort();
    if (!stream.Failed())
        zoom = read > 0 ? read : ViewServices::kDefaultZoom;
    stream.SkipLine();
    model.GetModelData().DeleteAll();
    ReadModel(stream, model);
    stream.DropText();
    model.AttachAll();
}

} // namespace

void WriteDocument(DiagramStream& stream, const ModelMgr& model, int16_t zoom) {
    stream.WriteShort(kSignature);
    stream.WriteText(" ");
    stream.WriteShort(kMajor);
    stream.WriteText(" ");
    stream.WriteShort(kMinor);
    stream.EndLine();
    stream.WriteShort(zoom);
    stream.EndLine();
    model.GetModelData().Write(stream);
}

// Shapes read before a failure, and any the model held before, are
// discarded: nothing half-read is ever drawn or hit-tested. Memory that runs
// out anywhere, attaching included, fails the read as any other failure,
// as a ReadOutOfMemory.
void ReadDocument(DiagramStream& stream, ModelMgr& model, int16_t& zoom) {
    try {
        ReadHeaderAndModel(stream, model, zoom);
    } catch (const ReadError&) {
        model.GetModelData().DeleteAll();
        throw;
    } catch (const std::bad_alloc&) {
        model.GetModelData().DeleteAll();
        throw ReadOutOfMemory();
    } catch (...) {
        model.GetModelData().DeleteAll();
        throw ReadError(kUnknownError);
    }
}

} // namespace pv
