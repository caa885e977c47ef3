/*
 * Checks signed result codes, their text form and the Status that pairs a code with a message. The
 * sign alone separates failure from success.
 */
#include "platform/ole/Result.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

TEST(ResultTest, SignDecidesSuccess) {
    struct Case {
        Result code;
        bool succeeded;
    };
    // S_FALSE is a success although its name suggests otherwise, and 0x7FFFFFFF is the largest
    // value that is still not negative.
    const Case cases[] = {
        {S_OK, true},
        {S_FALSE, true},
        {0x7FFFFFFF, true},
        {E_FAIL, false},
        {SELFREG_E_TYPELIB, false},
        {SELFREG_E_CLASS, false},
        {DISP_E_TYPEMISMATCH, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Succeeded(c.code), c.succeeded) << ResultText(c.code);
        EXPECT_EQ(Failed(c.code), !c.succeeded) << ResultText(c.code);
    }
}

TEST(ResultTest, CodesKeepTheirPublishedValues) {
    // The failure codes are negative, so they are cast to unsigned for comparison with the hex
    // constants.
    EXPECT_EQ(static_cast<uint32_t>(SELFREG_E_TYPELIB), 0x80040200u);
    EXPECT_EQ(static_cast<uint32_t>(SELFREG_E_CLASS), 0x80040201u);
    EXPECT_EQ(static_cast<uint32_t>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<uint32_t>(DISP_E_UNKNOWNNAME), 0x80020006u);
}

TEST(ResultTest, TextNamesKnownCodesAndShowsOthersInHex) {
    EXPECT_EQ(ResultText(S_OK), "0x00000000 S_OK");
    EXPECT_EQ(ResultText(SELFREG_E_CLASS), "0x80040201 SELFREG_E_CLASS");
    // A code without a known name is shown as its hex digits alone.
    EXPECT_EQ(ResultText(FailureCode(0x8BADF00D)), "0x8BADF00D");
}

TEST(ResultTest, StatusCarriesCodeAndReason) {
    Status ok;
    EXPECT_TRUE(ok.Ok());
    EXPECT_TRUE(ok.message.empty());
    Status bad = Status::Failure(REGDB_E_READREGDB, "registry file is damaged");
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(bad.code, REGDB_E_READREGDB);
    EXPECT_EQ(bad.message, "registry file is damaged");
}

} // namespace
} // namespace pv::ole
