/*
 * Checks that one exchange function can save, load or reset a state, depending on how its
 * PropExchange was made. SampleState names its version and properties once in DoPropExchange;
 * Saved and Load run it against a PropertyBag, some tests sending the bag through its text form on
 * the way. A load changes only those properties whose name and type both match an entry, and the
 * others keep the value they had.
 */
#include "platform/ole/PropExchange.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

constexpr uint32_t kVersion = MakeVersion(2, 1);

// A control's persisted state in the order its exchange names it.
struct SampleState {
    int32_t width = 10;
    std::string schema = "initial schema";
    std::string flowxml = "initial xml";
    int16_t readonly = 0;
    uint32_t loadedVersion = 0;

    void DoPropExchange(PropExchange& px) {
        // Returns the stored version when loading, and the version passed in when the bag has none
        // or when resetting.
        loadedVersion = px.ExchangeVersion(kVersion);
        px.Int32("_ExtentX", width);
        px.Text("schema", schema);
        px.Text("flowxml", flowxml);
        px.Int16("readonly", readonly);
    }
    // Compares loadedVersion too, so an expected state must have it set.
    bool operator==(const SampleState&) const = default;
};

// Takes a copy because the exchange also writes to the state, here to loadedVersion; the caller's
// object stays as it was.
PropertyBag Saved(SampleState state) {
    PropertyBag bag;
    PropExchange px = PropExchange::Saving(bag);
    state.DoPropExchange(px);
    return bag;
}

void Load(SampleState& state, const PropertyBag& bag) {
    PropExchange px = PropExchange::Loading(bag);
    state.DoPropExchange(px);
}

TEST(PropExchangeTest, VersionPacksMajorIntoTheUpperHalf) {
    EXPECT_EQ(kVersion, 0x00020001u);
    EXPECT_EQ(VersionMajor(kVersion), 2);
    EXPECT_EQ(VersionMinor(kVersion), 1);
    EXPECT_EQ(MakeVersion(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
}

TEST(PropExchangeTest, SaveWritesTheVersionAndEveryPropertyByName) {
    SampleState state;
    state.schema = "4004 1 1-br-6-br-";
    state.readonly = 1;
    PropertyBag bag = Saved(state);
    EXPECT_EQ(bag.ToText(), "_ExtentX=int32:10\n"
                            "_Version=int32:131073\n"
                            "flowxml=text:initial xml\n"
                            "readonly=int16:1\n"
                            "schema=text:4004 1 1-br-6-br-\n");
}

TEST(PropExchangeTest, LoadRestoresWhatSaveWroteThroughTheTextForm) {
    SampleState source;
    source.width = 640;
    // A line feed, a backslash, an equals sign and a control character could each be confused with
    // the syntax of the text form.
    source.schema = "line one\nline two \\ = \x01";
    source.flowxml = "<start-state name=\"a\"/>";
    source.readonly = -7;
    PropertyBag read;
    ASSERT_TRUE(PropertyBag::FromText(Saved(source).ToText(), read).Ok());

    SampleState target;
    Load(target, read);
    EXPECT_EQ(target.loadedVersion, kVersion);
    // Saving worked on a copy, so the source still has 0 here and would not equal the target.
    source.loadedVersion = kVersion;
    EXPECT_EQ(target, source);
}

TEST(PropExchangeTest, MissingOrMistypedNamesLeaveThePropertyAsItWas) {
    struct Case {
        const char* what;
        const char* bag;
        SampleState expected;
    };
    SampleState initial;
    // None of the bags below holds a version, so a load reports the current one.
    initial.loadedVersion = kVersion;
    auto with = [&initial](auto change) {
        SampleState s = initial;
        change(s);
        return s;
    };
    // Unlike a dispatch call, a load does not convert: an int32 1 is ignored for an int16
    // property. Names must also match in case. An empty text is a value and replaces the old one,
    // whereas an entry of type empty does not.
    const Case cases[] = {
        {"empty bag", "", initial},
        {"only schema", "schema=text:new", with([](SampleState& s) { s.schema = "new"; })},
        {"lacks flowxml", "schema=text:s\nreadonly=int16:1\n_ExtentX=int32:5",
         with([](SampleState& s) {
             s.schema = "s";
             s.readonly = 1;
             s.width = 5;
         })},
        {"readonly as text", "readonly=text:1", initial},
        {"schema as int16", "schema=int16:4", initial},
        {"readonly as int32", "readonly=int32:1", initial},
        {"empty schema", "schema=empty", initial},
        {"name in other case", "Schema=text:x", initial},
        {"empty text is a value", "flowxml=text:", with([](SampleState& s) { s.flowxml = ""; })},
    };
    for (const Case& c : cases) {
        PropertyBag bag;
        ASSERT_TRUE(PropertyBag::FromText(c.bag, bag).Ok()) << c.what;
        SampleState state;
        Load(state, bag);
        EXPECT_EQ(state, c.expected) << c.what;
    }
}

TEST(PropExchangeTest, LoadReportsTheStoredVersionForConversion) {
    struct Case {
        const char* bag;
        uint32_t version;
    };
    // 65536 is 1 * 65536, or 1.0, and 196608 is 3 * 65536, or 3.0, which is reported although it
    // is newer than the current 2.1. A missing or mistyped version falls back to the current one.
    const Case cases[] = {
        {"_Version=int32:65536", MakeVersion(1, 0)},
        {"_Version=int32:131073", kVersion},
        {"_Version=int32:196608", MakeVersion(3, 0)},
        {"", kVersion},
        {"_Version=text:2.1", kVersion},
    };
    for (const Case& c : cases) {
        PropertyBag bag;
        ASSERT_TRUE(PropertyBag::FromText(c.bag, bag).Ok());
        PropExchange px = PropExchange::Loading(bag);
        EXPECT_EQ(px.ExchangeVersion(kVersion), c.version) << c.bag;
        EXPECT_EQ(px.Version(), c.version) << c.bag;
    }
}

TEST(PropExchangeTest, ResetLeavesEveryPropertyAsItIs) {
    SampleState state;
    state.schema = "edited";
    state.readonly = 1;
    // No bag is involved, so the edited values stay and are not put back to their initial ones.
    PropExchange px = PropExchange::Resetting();
    state.DoPropExchange(px);
    EXPECT_EQ(px.Mode(), ExchangeMode::Reset);
    EXPECT_EQ(state.schema, "edited");
    EXPECT_EQ(state.readonly, 1);
    EXPECT_EQ(state.flowxml, "initial xml");
    EXPECT_EQ(state.width, 10);
    EXPECT_EQ(state.loadedVersion, kVersion);
}

} // namespace
} // namespace pv::ole
