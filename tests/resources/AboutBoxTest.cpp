/*
 * Drives the modal about box with simulated input and checks what it shows and which result each
 * way of closing it gives. The tests hand their input to Then before calling DoModal, which
 * returns only once that input has ended the box.
 */
#include "resources/AboutBox.h"

#include "platform/ui/Button.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Static.h"
#include "platform/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace ui;

class AboutBoxTest : public ::testing::Test, public ui::test::WidgetHarness {
public:
    AboutBox about;
};

TEST_F(AboutBoxTest, ShowsTheProductsTextsAndOneDefaultClose) {
    std::vector<std::string> texts;
    std::string title;
    Button* close = nullptr;
    // The title and texts are copied out while the box is up, so they can be compared after
    // DoModal has returned.
    Then([&] {
        title = about.GetWindowText();
        for (Window* child : about.Children())
            if (dynamic_cast<Static*>(child))
                texts.push_back(child->GetWindowText());
        close = about.GetControl<Button>(IDOK);
        // A failure leaves only this lambda, not the test.
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->GetWindowText(), "Close");
        EXPECT_TRUE(close->IsDefaultNow());
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_NE(title.find("Pathvane"), std::string::npos);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ActiveX control to define marketing process workflow for automation.  ");
    EXPECT_EQ(texts[1], "Version 2.0");
    EXPECT_FALSE(texts[2].empty());
}

TEST_F(AboutBoxTest, CloseEndsItByPointerAndEscapeToo) {
    Then([&] { ClickIn(about.GetDlgItem(IDOK)->GetWindowRect()); });
    EXPECT_EQ(about.DoModal(), IDOK);
    // The same box object is run a second time.
    Then([&] { backend.Key(Vk::Escape); });
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(backend.Errors().empty());
}

} // namespace
} // namespace pv
