#include "DiagramFile.h"

#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pv::apps::test {
namespace {

class DiagramFileTest : public EditorHarness {
protected:
    // The files in the scratch folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t ModeOf(const fs::path& path) {
        struct stat s;
        return stat(path.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
    }
};

TEST_F(DiagramFileTest, ReadsEitherFormOfTheText) {
    const std::string lines = ReadText(Example("welcome-campaign.pvd"));
    WriteText(folder / "lines.txt", lines);
    WriteText(folder / "one-line.txt", ToOneLine(lines) + "\n");
    for (const char* name : {"lines.txt", "one-line.txt"}) {
        std::string error;
        EXPECT_EQ(ReadDiagramFile(folder / name, error), lines) << name << ": " << error;
    }
}

TEST_F(DiagramFileTest, SaysWhyAFileCannotBeRead) {
    fs::create_directory(folder / "sub");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.txt", "No such file or directory"},
        {"sub", "is a folder"},
    };
    for (const auto& [name, why] : cases) {
        std::string error;
        EXPECT_EQ(ReadDiagramFile(folder / name, error), std::nullopt) << name;
        EXPECT_EQ(error, why) << name;
    }
}

TEST_F(DiagramFileTest, TheReaderJudgesTheText) {
    const std::string lines = ReadText(Example("welcome-campaign.pvd"));
    EXPECT_EQ(ReaderMessage(lines), std::nullopt);
    EXPECT_EQ(ReaderMessage("hello\n"), "Not a valid Strelm Campaign Pathvane Definition");
    EXPECT_EQ(ReaderMessage(lines.substr(0, lines.find("BEGIN GenericState 103") + 24)),
              "Invalid File");
}

TEST_F(DiagramFileTest, AWriteMakesANewFileWithTheUsualPermissions) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "new.txt", "text\n", error)) << error;
    EXPECT_EQ(ReadText(folder / "new.txt"), "text\n");
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(folder / "new.txt"), 0666 & ~mask);
    EXPECT_EQ(Files(), std::vector<std::string>{"new.txt"}) << "no temporary file is left";
}

TEST_F(DiagramFileTest, AWriteReplacesAFileWholeAndKeepsItsPermissions) {
    WriteText(folder / "old.txt", std::string(5000, 'x'));
    fs::permissions(folder / "old.txt", fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "old.txt", "short\n", error)) << error;
    EXPECT_EQ(ReadText(folder / "old.txt"), "short\n");
    EXPECT_EQ(ModeOf(folder / "old.txt"), 0600u);
    EXPECT_EQ(Files(), std::vector<std::string>{"old.txt"});
}

TEST_F(DiagramFileTest, AWriteThroughALinkReplacesTheFileItNames) {
    fs::create_directory(folder / "real");
    WriteText(folder / "real" / "diagram.txt", "old\n");
    fs::create_symlink(folder / "real" / "diagram.txt", folder / "link.txt");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "link.txt", "new\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadText(folder / "real" / "diagram.txt"), "new\n");
}

TEST_F(DiagramFileTest, AFailedWriteLeavesNothingBehind) {
    WriteText(folder / "plain", "not a folder\n");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "x.txt", "text\n", error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(Files(), std::vector<std::string>{"plain"});
    EXPECT_EQ(ReadText(folder / "plain"), "not a folder\n");
}

TEST_F(DiagramFileTest, TheProcessDefinitionGoesBesideTheDiagram) {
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
