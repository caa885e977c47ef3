/*
 * Tests diagram text by reading it into a throwaway canvas, and derives the path of the process
 * definition from the diagram's path.
 */
#include "DiagramFile.h"

#include "model/DiagramStream.h"
#include "model/ReadError.h"
#include "persist/DiagramDocument.h"
#include "view/LayoutMgr.h"

namespace pv::apps {

namespace {

namespace fs = std::filesystem;

// The canvas size the editor container gives its view.
constexpr gfx::Rect kScratchRect{0, 0, 600, 500};

} // namespace

std::optional<std::string> ReaderMessage(const std::string& lines) {
    LayoutMgr scratch;
    if (!scratch.Create(nullptr, kScratchRect, ui::Style::None))
        return std::string("Loading the pathvane failed");
    // Read where it is, without a copy.
    DiagramStream stream(std::string_view{lines});
    int16_t zoom = scratch.GetZoom();
    try {
        ReadDocument(stream, scratch.GetModelMgr(), zoom);
    } catch (const ReadError& e) {
        // A ReadError carries the reader's own words; any other exception gets the same general
        // message as a canvas that could not be created.
        return std::string(e.what());
    } catch (...) {
        return std::string("Loading the pathvane failed");
    }
    return std::nullopt;
}

fs::path ProcessDefinitionPath(const fs::path& path) {
    fs::path xml = path;
    // "flow.pvd" gives "flow.xml", and "flow.xml" gives "flow.xml.xml".
    if (xml.extension() == ".xml")
        return xml += ".xml";
    return xml.replace_extension(".xml");
}

} // namespace pv::apps
