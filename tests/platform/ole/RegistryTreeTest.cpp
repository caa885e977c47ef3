/*
 * Covers an in-memory tree of keys and string values together with its line-based text form. Keys
 * are addressed by paths joined with backslashes, creating a key creates its parents, and names
 * match without regard to case. ToText writes the tree with counts and a checksum at the end;
 * FromText verifies these and replaces the target only if the whole text is accepted. Many tests
 * share one sample tree whose names and values contain characters that need escaping.
 */
#include "platform/ole/RegistryTree.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

using Names = std::vector<std::string>;

// Builds a new tree on each call, so a test can change its copy and still compare with a fresh
// one. It includes a key without values, and quotes, tabs, line breaks, control bytes and UTF-8
// text in names or values.
RegistryTree SampleTree() {
    RegistryTree tree;
    tree.SetValue("PATHVANE.PathvaneCtrl.2", "", "Pathvane Control");
    tree.SetValue("PATHVANE.PathvaneCtrl.2\\CLSID", "", "{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}");
    tree.SetValue("CLSID\\{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}\\InprocServer32", "",
                  "/opt/pathvane/lib/libpathvane.so");
    tree.SetValue("CLSID\\{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}\\InprocServer32", "ThreadingModel",
                  "Apartment");
    tree.CreateKey("CLSID\\{DE2F7CFE-AEC0-4908-BE96-E58EF49A933D}\\Control");
    tree.SetValue("Odd \"names\"\\tab\there", "new\nline", "back\\slash \"quoted\"\r\n\x01\x7f");
    // The length of 3 keeps the zero byte and what follows it. Values may hold a zero byte, but
    // value names may not.
    tree.SetValue("Odd \"names\"", "nul", std::string("a\0b", 3));
    tree.SetValue("Odd \"names\"", "utf8 caf\xC3\xA9", "\xE2\x82\xAC");
    return tree;
}

TEST(RegistryTreeTest, KeysAndValuesRoundTripThroughText) {
    RegistryTree tree = SampleTree();
    RegistryTree read;
    Status st = RegistryTree::FromText(tree.ToText(), read);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_EQ(read, tree);
    EXPECT_EQ(read.GetValue("Odd \"names\"\\tab\there", "new\nline"),
              "back\\slash \"quoted\"\r\n\x01\x7f");
    EXPECT_EQ(read.GetValue("Odd \"names\"", "nul"), std::string("a\0b", 3));
    EXPECT_EQ(read.ToText(), tree.ToText());
}

TEST(RegistryTreeTest, TextFormIsReadableLines) {
    RegistryTree tree;
    tree.SetValue("A\\B", "", "x");
    tree.SetValue("A\\B", "Named", "say \"hi\"\n");
    std::string text = tree.ToText();
    // The parent "A" gets its own line although only "A\B" was asked for. The end line gives 2
    // keys and 2 values; the checksum after them is left out of the comparison.
    EXPECT_TRUE(text.starts_with("pathvane-registry 1\n"
                                 "key \"A\"\n"
                                 "key \"A\\\\B\"\n"
                                 "value \"\" \"x\"\n"
                                 "value \"Named\" \"say \\\"hi\\\"\\n\"\n"
                                 "end 2 2 "))
        << text;
}

TEST(RegistryTreeTest, NamesCompareWithoutCaseAndKeepTheirSpelling) {
    RegistryTree tree;
    tree.SetValue("CLSID\\{ABC}\\InprocServer32", "ThreadingModel", "Apartment");
    EXPECT_EQ(tree.GetValue("clsid\\{abc}\\inprocserver32", "threadingmodel"), "Apartment");
    // Writing with another spelling changes the existing value and adds nothing, and the first
    // spelling is the one listed afterwards.
    tree.SetValue("Clsid\\{Abc}\\InprocServer32", "THREADINGMODEL", "Both");
    EXPECT_EQ(tree.GetValue("CLSID\\{ABC}\\InprocServer32", "ThreadingModel"), "Both");
    // The three keys are CLSID, {ABC} and InprocServer32.
    EXPECT_EQ(tree.KeyCount(), 3u);
    EXPECT_EQ(tree.SubkeyNames("clsid"), Names{"{ABC}"});
    EXPECT_EQ(tree.ValueNames("CLSID\\{ABC}\\InprocServer32"), Names{"ThreadingModel"});
}

TEST(RegistryTreeTest, KeysFormATreeWithParents) {
    RegistryTree tree;
    ASSERT_EQ(tree.CreateKey("A\\B\\C"), S_OK);
    EXPECT_TRUE(tree.KeyExists("A"));
    EXPECT_TRUE(tree.KeyExists("A\\B"));
    // These neighbours guard against matching by bare prefix: "A-B" and "AB" start with "A", and
    // "A\BC" starts with "A\B", yet none lies below the key whose path it begins with, except
    // "A\BC", which is a child of "A".
    tree.CreateKey("A-B");
    tree.CreateKey("AB");
    tree.CreateKey("A\\B\\D");
    tree.CreateKey("A\\BC");
    tree.SetValue("A\\B", "", "default");

    // Only direct children are listed, so C and D do not appear under "A".
    EXPECT_EQ(tree.SubkeyNames("A"), (Names{"B", "BC"}));
    EXPECT_EQ(tree.SubkeyNames("a\\b"), (Names{"C", "D"}));
    EXPECT_EQ(tree.SubkeyNames("A\\B\\C"), Names{});
    EXPECT_EQ(tree.SubkeyNames("missing"), Names{});

    EXPECT_EQ(tree.DeleteTree("a\\b"), S_OK);
    EXPECT_FALSE(tree.KeyExists("A\\B"));
    EXPECT_FALSE(tree.KeyExists("A\\B\\C"));
    EXPECT_FALSE(tree.GetValue("A\\B"));
    EXPECT_TRUE(tree.KeyExists("A\\BC"));
    EXPECT_TRUE(tree.KeyExists("A-B"));
    EXPECT_TRUE(tree.KeyExists("AB"));
    // B, C and D are gone, which leaves A, A\BC, A-B and AB.
    EXPECT_EQ(tree.KeyCount(), 4u);
    // Deleting what is not there gives S_FALSE, which still counts as success.
    EXPECT_EQ(tree.DeleteTree("A\\B"), S_FALSE);
}

TEST(RegistryTreeTest, DefaultAndNamedValuesAreSeparate) {
    RegistryTree tree;
    tree.CreateKey("K");
    // A key can exist without a default value, and that differs from the empty default value set
    // next.
    EXPECT_FALSE(tree.GetValue("K"));
    tree.SetValue("K", "", "");
    tree.SetValue("K", "Version", "2.1");
    EXPECT_EQ(tree.GetValue("K"), "");
    EXPECT_EQ(tree.GetValue("K", "Version"), "2.1");
    EXPECT_EQ(tree.DeleteValue("K", ""), S_OK);
    EXPECT_EQ(tree.DeleteValue("K", ""), S_FALSE);
    EXPECT_EQ(tree.DeleteValue("Missing", "Version"), S_FALSE);
    EXPECT_EQ(tree.ValueNames("K"), Names{"Version"});
    EXPECT_FALSE(tree.GetValue("Missing", "Version"));
}

TEST(RegistryTreeTest, BadPathsAreRefused) {
    // A separator at the start or end, or two in a row, would make an empty key name. The last
    // path needs its length so that the zero byte is part of it.
    const std::string_view bad[] = {"", "\\A", "A\\", "A\\\\B", std::string_view("A\0B", 3)};
    for (std::string_view path : bad) {
        RegistryTree tree;
        EXPECT_FALSE(RegistryTree::IsValidPath(path)) << path;
        EXPECT_EQ(tree.CreateKey(path), E_INVALIDARG) << path;
        EXPECT_EQ(tree.SetValue(path, "", "x"), E_INVALIDARG) << path;
        EXPECT_EQ(tree.DeleteTree(path), E_INVALIDARG) << path;
        EXPECT_EQ(tree.KeyCount(), 0u);
    }
    RegistryTree tree;
    // The value name is checked before the key is created, so a refused call leaves no empty key
    // behind.
    EXPECT_EQ(tree.SetValue("K", std::string_view("a\0b", 3), "x"), E_INVALIDARG);
    EXPECT_EQ(tree.KeyCount(), 0u);
}

TEST(RegistryTreeTest, EmptyTextIsAnEmptyRegistry) {
    RegistryTree tree = SampleTree();
    ASSERT_TRUE(RegistryTree::FromText("", tree).Ok());
    EXPECT_EQ(tree, RegistryTree());
}

// A text around body lines whose end line gives the counts and a checksum
// that matches nothing.
std::string WithEnd(const std::string& body, size_t keys, size_t values) {
    return "pathvane-registry 1\n" + body + "end " + std::to_string(keys) + " " +
           std::to_string(values) + " 0000000000000000\n";
}

TEST(RegistryTreeTest, MalformedTextGivesLineAndReasonAndKeepsTheTree) {
    std::string good = SampleTree().ToText();
    // Dropping just the final newline is enough to make the end line count as incomplete.
    std::string cutEnd = good.substr(0, good.size() - 1);
    std::string altered = good;
    // The line still parses after this change of case, so only the checksum can catch it.
    altered[altered.find("Apartment")] = 'a';

    struct Case {
        std::string text;
        std::string reason;
    };
    // The order of the checks shows in the two WithEnd cases: both have a wrong checksum, but the
    // first is reported for claiming 2 keys where there is 1. In the doubled-separator case the
    // text holds four backslashes, which unescape to two and so leave an empty name between A and
    // B.
    const Case cases[] = {
        {"garbage\n", "line 1: not a registry file"},
        {"pathvane-registry 2\nend 0 0 0000000000000000\n", "line 1: unknown format"},
        {"pathvane-registry 1\n", "the file is cut short (no end line)"},
        {"pathvane-registry 1\nkey \"A\"\n", "the file is cut short (no end line)"},
        {"pathvane-registry 1\nkey \"A\n", "line 2: damaged key line"},
        {"pathvane-registry 1\nkey \"A\"", "the file is cut short (its last line is incomplete)"},
        {"pathvane-registry 1\nkey \"A\" x\n", "line 2: damaged key line"},
        {"pathvane-registry 1\nkey \"A\\q\"\n", "line 2: damaged key line"},
        {"pathvane-registry 1\nkey \"A\\x4\"\n", "line 2: damaged key line"},
        {"pathvane-registry 1\nkey \"\"\n", "line 2: invalid key path"},
        {"pathvane-registry 1\nkey \"A\\\\\\\\B\"\n", "line 2: invalid key path"},
        {"pathvane-registry 1\nkey \"A\\\\B\"\n", "line 2: key \"A\\B\" without its parent"},
        {"pathvane-registry 1\nkey \"A\"\nkey \"a\"\n", "line 3: key \"a\" given twice"},
        {"pathvane-registry 1\nvalue \"\" \"x\"\n", "line 2: value before any key"},
        {"pathvane-registry 1\nkey \"A\"\nvalue \"\"\n", "line 3: damaged value line"},
        {"pathvane-registry 1\nkey \"A\"\nvalue \"\"  \"x\"\n", "line 3: damaged value line"},
        {"pathvane-registry 1\nkey \"A\"\nvalue \"n\" \"x\"\nvalue \"N\" \"y\"\n",
         "line 4: value \"N\" given twice"},
        {"pathvane-registry 1\nkey \"A\"\nvalue \"\\x00\" \"x\"\n",
         "line 3: value name with a zero byte"},
        {"pathvane-registry 1\nkey \"A\"\nKEY \"B\"\n", "line 3: unrecognised line"},
        {"pathvane-registry 1\nend 0 0\n", "line 2: damaged end line"},
        {"pathvane-registry 1\nend 0 0 12345\n", "line 2: damaged end line"},
        {WithEnd("key \"A\"\n", 2, 0), "line 3: the file holds 1 keys and 0 values"},
        {WithEnd("key \"A\"\n", 1, 0), "line 3: checksum mismatch"},
        {cutEnd, "the file is cut short (its last line is incomplete)"},
        {good + "key \"B\"\n", "text after the end line"},
        {altered, "checksum mismatch: the file was altered or damaged"},
    };
    for (const Case& c : cases) {
        // The target starts filled, so a parser that cleared it or stored lines as it went would
        // fail the comparison below.
        RegistryTree tree = SampleTree();
        Status st = RegistryTree::FromText(c.text, tree);
        EXPECT_EQ(st.code, REGDB_E_READREGDB) << c.text;
        EXPECT_NE(st.message.find(c.reason), std::string::npos)
            << "text: " << c.text << "\nmessage: " << st.message;
        EXPECT_EQ(tree, SampleTree());
    }
}

TEST(RegistryTreeTest, EveryCutOrFlippedByteIsRecognised) {
    const std::string good = SampleTree().ToText();
    // Starts at 1 because a cut to length 0 gives empty text, which is a valid empty registry.
    for (size_t length = 1; length < good.size(); ++length) {
        RegistryTree tree;
        EXPECT_FALSE(RegistryTree::FromText(good.substr(0, length), tree).Ok())
            << "cut to " << length;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        // Flipping the lowest bit always changes the byte: 'A' (0x41) becomes '@' (0x40). The loop
        // also covers newlines and the digits of the checksum itself.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        RegistryTree tree;
        EXPECT_FALSE(RegistryTree::FromText(damaged, tree).Ok()) << "flipped at " << at;
    }
}

} // namespace
} // namespace pv::ole
