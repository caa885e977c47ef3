/*
 * Checks, without opening an editor window, which message a diagram text draws from the reader and
 * which path is derived for its process definition.
 */
#include "DiagramFile.h"

#include "EditorHarness.h"

#include <gtest/gtest.h>

namespace pv::apps::test {
namespace {

class DiagramFileTest : public EditorHarness {};

TEST_F(DiagramFileTest, TheReaderJudgesTheText) {
    const std::string lines = ReadText(Example("welcome-campaign.pvd"));
    EXPECT_EQ(ReaderMessage(lines), std::nullopt);
    EXPECT_EQ(ReaderMessage("hello\n"), "Not a valid Strelm Campaign Pathvane Definition");
    // The marker is 22 characters long, so adding 24 keeps two more and ends the text just inside
    // that state's record.
    EXPECT_EQ(ReaderMessage(lines.substr(0, lines.find("BEGIN GenericState 103") + 24)),
              "Invalid File");
}

TEST_F(DiagramFileTest, TheProcessDefinitionGoesBesideTheDiagram) {
    // Only the last extension is replaced, so "campaign.v2" keeps its dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/welcome.txt", "/d/welcome.xml"},
        {"/d/welcome", "/d/welcome.xml"},
        {"/d/campaign.v2.txt", "/d/campaign.v2.xml"},
        // Never the diagram's own file.
        {"/d/flow.xml", "/d/flow.xml.xml"},
    };
    for (const auto& [diagram, xml] : cases)
        EXPECT_EQ(ProcessDefinitionPath(diagram), fs::path(xml)) << diagram;
}

} // namespace
} // namespace pv::apps::test
