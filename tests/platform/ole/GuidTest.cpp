/*
 * Checks the braced text form of Guid in both directions, then its ordering and hashing. Parse
 * returns an optional that is empty for malformed text, and ToString writes upper case, so a text
 * survives the round trip unchanged only if it was in upper case already.
 */
#include "platform/ole/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace pv::ole {
namespace {

TEST(GuidTest, ParseReadsEveryField) {
    // Lower-case digits are accepted. The first three groups become numbers, while the last two
    // fill data4 byte by byte in the order they are written.
    std::optional<Guid> g = Guid::Parse("{7dd95801-9882-11cf-9fa9-00aa006c42c4}");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->data1, 0x7DD95801u);
    EXPECT_EQ(g->data2, 0x9882u);
    EXPECT_EQ(g->data3, 0x11CFu);
    EXPECT_EQ(g->data4, (std::array<uint8_t, 8>{0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}));
}

TEST(GuidTest, FormatIsUpperCaseAndRoundTrips) {
    const char* texts[] = {
        "{00000000-0000-0000-0000-000000000000}",
        "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}",
        "{0102030A-0B0C-0D0E-0F10-111213141516}",
    };
    for (const char* text : texts) {
        std::optional<Guid> g = Guid::Parse(text);
        ASSERT_TRUE(g) << text;
        EXPECT_EQ(g->ToString(), text);
    }
    EXPECT_EQ(Guid::Parse("{de2f7cfe-aec0-4908-be96-e58ef49a933d}")->ToString(),
              "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}");
}

TEST(GuidTest, ParseRejectsMalformedText) {
    // Apart from the first two rows, each text is a valid one with a single kind of flaw, so a row
    // that parses points at the missing check.
    const char* bad[] = {
        "",
        "{}",
        "DE2F7CFE-AEC0-4908-BE96-E58EF49A933D",    // no braces
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D",   // no closing brace
        "(DE2F7CFE-AEC0-4908-BE96-E58EF49A933D)",  // wrong brackets
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933}",   // one digit short
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933DD}", // one digit long
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D} ", // trailing blank
        "{DE2F7CFEAAEC0-4908-BE96-E58EF49A933D}",  // dash replaced
        "{DE2F7CFE-AEC0-4908-BE96E-58EF49A933D}",  // dash moved
        "{DE2F7CFG-AEC0-4908-BE96-E58EF49A933D}",  // G is not hex
        "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933 }",  // blank inside
        "{+E2F7CFE-AEC0-4908-BE96-E58EF49A933D}",  // sign
    };
    for (const char* text : bad)
        EXPECT_FALSE(Guid::Parse(text)) << '"' << text << '"';
    // An embedded zero in an otherwise well-formed text.
    EXPECT_FALSE(Guid::Parse(std::string_view("{DE2F7CFE-AEC0-4908-BE96-E58EF49A9\0"
                                              "3D}",
                                              38)));
}

TEST(GuidTest, CompareOrdersByFieldsAndHashFollowsEquality) {
    constexpr Guid a = "{00000001-0000-0000-0000-000000000000}"_guid;
    constexpr Guid b = "{00000001-0000-0000-0000-000000000001}"_guid;
    constexpr Guid c = "{00000002-0000-0000-0000-000000000000}"_guid;
    // The fields are compared in order: a and b differ only in the last byte, and b stays below c
    // despite its larger last byte because data1 decides first.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, *Guid::Parse("{00000001-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(Guid{}.IsNull());
    EXPECT_FALSE(a.IsNull());

    std::hash<Guid> hash;
    EXPECT_EQ(hash(a), hash(*Guid::Parse(a.ToString())));
    // The value a is given twice and kept once, so four entries make a set of three.
    std::unordered_set<Guid> set{a, b, c, a};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.contains(b));
}

} // namespace
} // namespace pv::ole
