// The diagram file type as a desktop sees it once pathvane is installed:
// the shared-mime-info definition names .pvd files, the desktop entry
// offers the editor for that type, and plain text stays plain text.

#include "Pathvane.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kType = "application/x-pathvane-diagram";

class FileTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(prefix);
        const test::Ran installed =
            test::Run({"cmake", "--install", PV_BINARY_DIR, "--prefix", prefix.string()});
        ASSERT_EQ(installed.code, 0) << installed.out << installed.err;
    }
    void TearDown() override { fs::remove_all(prefix); }

    // The content type GIO gives `file`, with only the installed data (and
    // the system's, for text/plain) in its search path.
    std::string ContentType(const fs::path& file) {
        const test::Ran info =
            test::Run({"env", "XDG_DATA_HOME=" + (prefix / "home").string(),
                       "XDG_DATA_DIRS=" + (prefix / "share").string() + ":/usr/share", "gio",
                       "info", "--attributes=standard::content-type", file.string()});
        EXPECT_EQ(info.code, 0) << info.err;
        const std::string key = "standard::content-type: ";
        size_t at = info.out.find(key);
        if (at == std::string::npos)
            return info.out;
        at += key.size();
        return info.out.substr(at, info.out.find('\n', at) - at);
    }

    const fs::path prefix = test::ScratchPath("prefix");
};

TEST_F(FileTypeTest, TheInstalledDesktopKnowsDiagramsByTheirExtension) {
    const std::string entry =
        test::ReadWholeFile((prefix / "share/applications/pathvane.desktop").string());
    EXPECT_NE(entry.find(std::string("\nMimeType=") + kType + ";\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=pathvane edit %f\n"), std::string::npos) << entry;
    ASSERT_TRUE(fs::exists(prefix / "share/mime/packages/pathvane.xml"));
    ASSERT_TRUE(fs::exists(prefix / "share/mime/mime.cache")) << "the install refreshes the cache";

    const std::string example =
        test::ReadWholeFile(std::string(PV_SOURCE_DIR) + "/examples/welcome-campaign.pvd");
    struct Case {
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        {"welcome.pvd", kType},
        {"WELCOME.PVD", kType},
        {"welcome.txt", "text/plain"},
    };
    for (const Case& c : cases) {
        const fs::path file = prefix / c.name;
        test::WriteWholeFile(file.string(), example);
        EXPECT_EQ(ContentType(file), c.type) << c.name;
    }
}

} // namespace
} // namespace pv
