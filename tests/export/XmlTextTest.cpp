#include "export/WellFormed.h"

#include "export/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace pv {
namespace {

// The value an XML parser reads back from the attribute, or why it could
// not parse the element.
std::string ParsedValue(const std::string& attributeText) {
    const std::string xml = "<e v='" + attributeText + "'/>";
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
        return std::string("not well-formed: ") + document.ErrorStr();
    const char* value = document.RootElement()->Attribute("v");
    return value ? value : "no attribute";
}

TEST(XmlTextTest, AttributeValuesAreEscapedOnlyWhereXmlNeedsIt) {
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {"", ""},
        {"Task1", "Task1"},
        {"SEND_DOC", "SEND_DOC"},
        {"Welcome mail 2", "Welcome mail 2"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"a<b", "a&lt;b"},
        {"it's", "it&apos;s"},
        {"&amp;", "&amp;amp;"},
        {"'<&>'", "&apos;&lt;&amp;>&apos;"},
        {"say \"hi\" > all", "say \"hi\" > all"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA7", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA7"},
        {"tab\there", "tab\there"},
        {"cr\rlf\n", "cr\rlf\n"},
        {"del\x7F", "del\x7F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributeText(c.value), c.written) << c.value;
}

// What no XML document can hold: control characters are dropped, as the
// canvas drops them; malformed UTF-8 and the two non-characters become the
// replacement character, which the canvas shows in their place.
TEST(XmlTextTest, CharactersXmlCannotHoldAreDroppedOrReplaced) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string value;
        std::string written;
    };
    const Case cases[] = {
        {std::string("a\0b", 3), "ab"},
        {"bell\a esc\x1B unit\x1F", "bell esc unit"},
        {"\x80", r},
        {"lone \xC3", "lone " + r},
        {"\xC3(", r + "("},
        {"\xC0\xAF", r + r},
        {"\xE0\x80\xAF", r + r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xF8\x88\x80\x80\x80", r + r + r + r + r},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", r + r},
        {"\xEF\xBF\xBD", r},
        {"\xE2\x82", r + r},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributeText(c.value), c.written) << c.value;
}

TEST(XmlTextTest, EveryWrittenValueParsesBackToTheText) {
    struct Case {
        std::string value;
        std::string parsed;
    };
    const Case cases[] = {
        {"it's <Tom> & \"Jerry\"", "it's <Tom> & \"Jerry\""},
        {"&apos;&#38;", "&apos;&#38;"},
        {"]]>", "]]>"},
        {std::string("nul\0", 4) + "\x01", "nul"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsedValue(AttributeText(c.value)), c.parsed) << c.value;
    // Every byte, alone, between letters and as a lead byte of a longer
    // sequence, gives well-formed XML.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        for (const std::string& value :
             {std::string(1, c), "a" + std::string(1, c) + "b", std::string(1, c) + "\x80\x80\x80",
              std::string(1, c) + "\xBF\xBF"}) {
            const std::string xml = "<e v='" + AttributeText(value) + "'/>";
            EXPECT_TRUE(test::IsWellFormed(xml)) << byte;
        }
    }
}

} // namespace
} // namespace pv
