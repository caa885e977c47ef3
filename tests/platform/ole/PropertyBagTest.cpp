/*
 * Pins down how a bag of named variants behaves on its own and as text: lookup and removal by
 * name, one escaped line per property, and parsing back. FromText fills a bag handed in by
 * reference, so the tests check both the returned Status and what the bag holds afterwards. A
 * successful parse replaces the earlier content, while a refused text leaves it untouched.
 */
#include "platform/ole/PropertyBag.h"

#include <gtest/gtest.h>

#include <limits>

namespace pv::ole {
namespace {

TEST(PropertyBagTest, ReadWriteAndRemoveByExactName) {
    PropertyBag bag;
    EXPECT_EQ(bag.Read("schema"), nullptr);
    bag.Write("schema", Variant("a"));
    bag.Write("schema", Variant("b"));
    ASSERT_NE(bag.Read("schema"), nullptr);
    EXPECT_EQ(*bag.Read("schema"), Variant("b"));
    // Names are compared with case, unlike the key names of RegistryTree.
    EXPECT_EQ(bag.Read("Schema"), nullptr);
    EXPECT_EQ(bag.All().size(), 1u);
    bag.Remove("schema");
    // Removing a name that is not there has to be harmless.
    bag.Remove("absent");
    EXPECT_TRUE(bag.All().empty());
}

TEST(PropertyBagTest, TextFormIsOneEscapedLinePerProperty) {
    PropertyBag bag;
    bag.Write("schema", Variant("4004 1 1\n6\nback\\slash\ttab"));
    bag.Write("readonly", Variant(int16_t{-1}));
    bag.Write("_Version", Variant(int32_t{131073}));
    bag.Write("a=b", Variant());
    // The lines come out in byte order of the names, not in the order of writing: '_' (0x5F) sorts
    // before 'a' (0x61). The equals sign in the name "a=b" becomes \x3D, so the first bare '=' of
    // a line is the one that ends the name.
    EXPECT_EQ(bag.ToText(), "_Version=int32:131073\n"
                            "a\\x3Db=empty\n"
                            "readonly=int16:-1\n"
                            "schema=text:4004 1 1\\n6\\nback\\\\slash\\ttab\n");
}

TEST(PropertyBagTest, AwkwardValuesAndNamesSurviveTheTextForm) {
    // The string with the zero byte needs its length, 3 + 1 + 6 = 10, because construction from a
    // plain literal would stop at the zero.
    const Variant values[] = {
        Variant(""),
        Variant("=\\n\\\\"),
        Variant(std::string("nul\0inside", 10)),
        Variant("\x01\x1f\x7f\r\n\t end"),
        Variant("caf\xC3\xA9 \xE2\x82\xAC"),
        Variant("line\n"),
        Variant(std::numeric_limits<int16_t>::min()),
        Variant(std::numeric_limits<int16_t>::max()),
        Variant(std::numeric_limits<int32_t>::min()),
        Variant(std::numeric_limits<int32_t>::max()),
        Variant(std::numeric_limits<int8_t>::min()),
        Variant(std::numeric_limits<uint8_t>::max()),
        Variant(std::numeric_limits<uint16_t>::max()),
        Variant(std::numeric_limits<uint32_t>::max()),
        Variant(std::numeric_limits<int64_t>::min()),
        Variant(std::numeric_limits<uint64_t>::max()),
        Variant(),
    };
    const std::string names[] = {"plain", "with=equals", "new\nline", "back\\slash", " blank "};
    PropertyBag bag;
    // The number keeps the names apart, giving 17 values times 5 names = 85 properties; without it
    // later values would overwrite earlier ones.
    int i = 0;
    for (const Variant& v : values) {
        for (const std::string& name : names)
            bag.Write(name + std::to_string(i), v);
        ++i;
    }
    PropertyBag read;
    Status st = PropertyBag::FromText(bag.ToText(), read);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_EQ(read, bag);
}

TEST(PropertyBagTest, ReaderSkipsBlankLinesAndCarriageReturns) {
    PropertyBag bag;
    ASSERT_TRUE(PropertyBag::FromText("\nreadonly=int16:1\r\n\r\nschema=text:x\r\n", bag).Ok());
    EXPECT_EQ(bag.All().size(), 2u);
    EXPECT_EQ(*bag.Read("readonly"), Variant(int16_t{1}));
    EXPECT_EQ(*bag.Read("schema"), Variant("x"));
    // Empty text is valid and clears the two properties left by the parse above.
    ASSERT_TRUE(PropertyBag::FromText("", bag).Ok());
    EXPECT_TRUE(bag.All().empty());
}

TEST(PropertyBagTest, MalformedTextGivesLineAndReasonAndKeepsTheBag) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"noequals", "line 1: expected name=value"},
        {"a=empty\n=text:x", "line 2: empty name"},
        {"a=text", "line 1: expected type:value"},
        {"a=float:1.5", "line 1: unknown type \"float\""},
        {"a=Text:x", "line 1: unknown type \"Text\""},
        {"a=int16:40000", "line 1: not a 16-bit integer: 40000"},
        {"a=int16:", "line 1: not a 16-bit integer: "},
        {"a=int16:1x", "line 1: not a 16-bit integer: 1x"},
        {"a=int16: 1", "line 1: not a 16-bit integer:  1"},
        {"a=int32:2147483648", "line 1: not a 32-bit integer: 2147483648"},
        {"a=int8:128", "line 1: not an 8-bit integer: 128"},
        {"a=uint8:-1", "line 1: not an unsigned 8-bit integer: -1"},
        {"a=uint16:65536", "line 1: not an unsigned 16-bit integer: 65536"},
        {"a=uint32:+1", "line 1: not an unsigned 32-bit integer: +1"},
        {"a=int64:-9223372036854775809", "line 1: not a 64-bit integer: -9223372036854775809"},
        {"a=uint64:18446744073709551616",
         "line 1: not an unsigned 64-bit integer: 18446744073709551616"},
        {"a=int64:-", "line 1: not a 64-bit integer: -"},
        {"a=text:\\q", "line 1: bad escape in text"},
        {"a=text:abc\\", "line 1: bad escape in text"},
        {"a=text:\\x4", "line 1: bad escape in text"},
        {"a=text:\\xZZ", "line 1: bad escape in text"},
        {"a\\=empty", "line 1: bad escape in name"},
        {"a=empty\n\nb=empty\na=int16:1", "line 4: property \"a\" given twice"},
    };
    for (const Case& c : cases) {
        PropertyBag bag;
        // This property shows that a failed parse neither clears the bag nor adds the lines that
        // were good before the bad one.
        bag.Write("kept", Variant("yes"));
        Status st = PropertyBag::FromText(c.text, bag);
        EXPECT_EQ(st.code, E_INVALIDARG) << c.text;
        EXPECT_EQ(st.message, c.message) << c.text;
        ASSERT_EQ(bag.All().size(), 1u) << c.text;
        EXPECT_EQ(*bag.Read("kept"), Variant("yes"));
    }
}

} // namespace
} // namespace pv::ole
