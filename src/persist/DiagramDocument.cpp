#include "persist/DiagramDocument.h"

#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/ViewServices.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <algorithm>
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
constexpr std::string_view kLineBreak = "-br-";
// What would otherwise read as the start of a line break.
constexpr std::string_view kBreakStart = "-br";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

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

// The end of the zero-width spaces that stand at `at`, if any.
std::size_t PastZeroWidthSpaces(std::string_view text, std::size_t at) {
    while (text.substr(at).starts_with(kZeroWidthSpace))
        at += kZeroWidthSpace.size();
    return at;
}

// Appends one line of the text, which holds "-br". A "-br" that a "-"
// follows, after any zero-width spaces of its own, or that ends the line
// before a line feed, would read as part of a line break: it gets one
// zero-width space more, which FromOneLine drops again.
void AppendGuardedLine(std::string& out, std::string_view line, bool lineFeedFollows) {
    std::size_t from = 0;
    for (std::size_t at = line.find(kBreakStart); at != std::string_view::npos;
         at = line.find(kBreakStart, at + kBreakStart.size())) {
        const std::size_t end = at + kBreakStart.size();
        const std::size_t next = PastZeroWidthSpaces(line, end);
        out.append(line.substr(from, end - from));
        if (next < line.size() ? line[next] == '-' : lineFeedFollows)
            out += kZeroWidthSpace;
        from = end;
    }
    out.append(line.substr(from));
}

std::string LineFeedsAsBreaks(std::string_view text) {
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::string out(text.size() + lineFeeds * (kLineBreak.size() - 1), '\0');
    char* at = out.data();
    for (std::size_t from = 0;;) {
        const std::size_t lineFeed = text.find('\n', from);
        const std::string_view line = text.substr(from, lineFeed - from);
        at = std::copy(line.begin(), line.end(), at);
        if (lineFeed == std::string_view::npos)
            return out;
        at = std::copy(kLineBreak.begin(), kLineBreak.end(), at);
        from = lineFeed + 1;
    }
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

// Line by line: a line without "-br" needs no guard at all, which is almost
// every line of a diagram.
std::string ToOneLine(std::string_view text) {
    // Most texts hold no "-br" at all: then only the line feeds change,
    // and the result's size is known before it is written.
    if (text.find(kBreakStart) == std::string_view::npos)
        return LineFeedsAsBreaks(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t from = 0;;) {
        const std::size_t lineFeed = text.find('\n', from);
        const std::string_view line = text.substr(from, lineFeed - from);
        const bool lineFeedFollows = lineFeed != std::string_view::npos;
        if (line.find(kBreakStart) == std::string_view::npos)
            out.append(line);
        else
            AppendGuardedLine(out, line, lineFeedFollows);
        if (!lineFeedFollows)
            break;
        out += kLineBreak;
        from = lineFeed + 1;
    }
    return out;
}

// A "-br" followed by zero-width spaces and a "-" is guarded: one of the
// spaces is the guard's and goes.
std::string FromOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(kBreakStart, from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            return out;
        }
        const std::size_t end = at + kBreakStart.size();
        if (text.substr(end).starts_with('-')) {
            out.append(text.substr(from, at - from));
            out += '\n';
            from = end + 1;
            continue;
        }
        const std::size_t next = PastZeroWidthSpaces(text, end);
        out.append(text.substr(from, end - from));
        from =
            next > end && text.substr(next).starts_with('-') ? end + kZeroWidthSpace.size() : end;
    }
}

} // namespace pv
