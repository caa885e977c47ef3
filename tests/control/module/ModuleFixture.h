#pragma once

// A test of the control module as hosts meet it: this test program links
// libpathvane.so as the programs of apps/ do, and each test has a registry
// of its own, named to the module through PATHVANE_REGISTRY as a user's
// would be.

#include "control/CPathvaneApp.h"
#include "platform/ole/Registry.h"
#include "platform/ole/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pv::test {

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        ::setenv("PATHVANE_REGISTRY", file.c_str(), 1);
        ASSERT_TRUE(CPathvaneApp::OwnFile(module).Ok());
    }
    void TearDown() override { ::unsetenv("PATHVANE_REGISTRY"); }

    // The registry as the file holds it now.
    ole::RegistryTree Tree() {
        ole::RegistryTree tree;
        ole::Status st = registry.Read(tree);
        EXPECT_TRUE(st.Ok()) << st.message;
        return tree;
    }

    ole::TempFolder folder;
    std::filesystem::path file = folder.Path() / "registry";
    ole::Registry registry{file};
    // libpathvane.so, the file this program runs the module from.
    std::string module;
};

} // namespace pv::test
