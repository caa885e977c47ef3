/*
 * Checks how DispatchMap turns ids, names and Variant arguments into calls on bound lambdas, and
 * that a refused call returns an Automation result code and leaves the object alone. SampleObject
 * binds lambdas to the ids that SampleInterface describes; Get, Put and Call accept a name or an
 * id, while Invoke takes the id together with the kind of access. Arguments are converted to the
 * described types before a lambda sees them, and the object's counters show whether one ran. The
 * Variant tests pin down the value type and the ChangeType conversions, with the same overflow and
 * mismatch results.
 */
#include "platform/ole/DispatchMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace pv::ole {
namespace {

// An interface shaped like a control's: two text properties, a 16-bit flag,
// a read-only counter, methods without and with arguments, the about box and
// one described member that the object leaves unbound.
const InterfaceDesc& SampleInterface() {
    // Each row gives the name, id, kind, value or return type, and parameter types: join returns
    // text and takes a text and an int16. The static lifetime matters because the map keeps
    // referring to the description.
    static const InterfaceDesc desc{
        "_DSample",
        "{1D5E89DD-FA1C-4042-BE78-5643E008AEA0}"_guid,
        "Dispatch interface for the sample",
        {
            {"caption", 1, MemberKind::Property, VarType::Text, {}},
            {"notes", 2, MemberKind::Property, VarType::Text, {}},
            {"locked", 3, MemberKind::Property, VarType::Int16, {}},
            {"refresh", 4, MemberKind::Method, VarType::Empty, {}},
            {"join", 5, MemberKind::Method, VarType::Text, {VarType::Text, VarType::Int16}},
            {"changes", 6, MemberKind::Property, VarType::Int16, {}},
            {"unbound", 7, MemberKind::Method, VarType::Empty, {}},
            {"AboutBox", DISPID_ABOUTBOX, MemberKind::Method, VarType::Empty, {}},
        },
    };
    return desc;
}

struct SampleObject {
    std::string caption = "first";
    std::string notes;
    int16_t locked = 0;
    // Counts the writes made by the three setters below and is itself readable as id 6, so scripts
    // and tests see the same number.
    int16_t changes = 0;
    int refreshes = 0;
    int aboutBoxes = 0;
    DispatchMap dispatch{SampleInterface()};

    SampleObject() {
        // The getter comes first, then the setter. Both capture this, so they work on the object
        // that owns the map.
        dispatch.BindProperty(
            1, [this] { return Variant(caption); },
            [this](const Variant& v) {
                caption = v.Text();
                ++changes;
            });
        dispatch.BindProperty(
            2, [this] { return Variant(notes); },
            [this](const Variant& v) {
                notes = v.Text();
                ++changes;
            });
        dispatch.BindProperty(
            3, [this] { return Variant(locked); },
            [this](const Variant& v) {
                // Int16() throws on a Variant of another type; the map has already converted or
                // refused the value by now.
                locked = v.Int16();
                ++changes;
            });
        // A null setter makes the property read-only: a put then fails with DISP_E_MEMBERNOTFOUND.
        dispatch.BindProperty(
            6, [this] { return Variant(changes); }, nullptr);
        // A method without a return value still returns a Variant, left empty to match its
        // described type.
        dispatch.BindMethod(4, [this](std::span<const Variant>) {
            ++refreshes;
            return Variant();
        });
        dispatch.BindMethod(5, [](std::span<const Variant> args) {
            // Indexing needs no size check, since the map refuses a call whose argument count
            // differs from the description.
            return Variant(args[0].Text() + std::to_string(args[1].Int16()));
        });
        dispatch.BindMethod(DISPID_ABOUTBOX, [this](std::span<const Variant>) {
            ++aboutBoxes;
            return Variant();
        });
    }
};

class DispatchMapTest : public ::testing::Test {
protected:
    SampleObject object;
    // Refers to the map through its interface and must be declared after the object it binds to.
    Dispatch& dispatch = object.dispatch;
};

TEST_F(DispatchMapTest, PropertiesReadAndWriteByNameAndById) {
    Variant value;
    ASSERT_EQ(dispatch.Get("caption", value), S_OK);
    EXPECT_EQ(value, Variant("first"));

    ASSERT_EQ(dispatch.Put(1, Variant("second")), S_OK);
    EXPECT_EQ(object.caption, "second");
    ASSERT_EQ(dispatch.Get(1, value), S_OK);
    EXPECT_EQ(value, Variant("second"));

    // Names match in any letter case, so LOCKED and Locked both reach locked.
    ASSERT_EQ(dispatch.Put("LOCKED", Variant(int16_t{1})), S_OK);
    EXPECT_EQ(object.locked, 1);
    ASSERT_EQ(dispatch.Get("Locked", value), S_OK);
    EXPECT_EQ(value, Variant(int16_t{1}));
    EXPECT_EQ(value.Type(), VarType::Int16);

    // Two writes succeeded above, one to caption and one to locked, and reads do not count.
    ASSERT_EQ(dispatch.Get("changes", value), S_OK);
    EXPECT_EQ(value, Variant(int16_t{2}));
}

TEST_F(DispatchMapTest, IdOfNameIgnoresCaseAndRejectsUnknownNames) {
    DispId id = 0;
    EXPECT_EQ(dispatch.IdOfName("aboutbox", id), S_OK);
    EXPECT_EQ(id, DISPID_ABOUTBOX);
    EXPECT_EQ(dispatch.IdOfName("Notes", id), S_OK);
    EXPECT_EQ(id, 2);
    // A marker value: a failed lookup must leave the caller's id alone. The name with a trailing
    // blank is not trimmed, so it is unknown.
    id = 42;
    EXPECT_EQ(dispatch.IdOfName("caption ", id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch.IdOfName("", id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, 42);
}

TEST_F(DispatchMapTest, MethodsRunAndReturnTheirValue) {
    ASSERT_EQ(dispatch.Call("refresh"), S_OK);
    ASSERT_EQ(dispatch.Call(DISPID_ABOUTBOX), S_OK);
    EXPECT_EQ(object.refreshes, 1);
    EXPECT_EQ(object.aboutBoxes, 1);

    const Variant args[] = {Variant("Task"), Variant(int16_t{7})};
    Variant result;
    ASSERT_EQ(dispatch.Call("join", args, &result), S_OK);
    EXPECT_EQ(result, Variant("Task7"));
    // A method's return value may be dropped by passing null, whereas a property get without a
    // result fails with E_POINTER.
    EXPECT_EQ(dispatch.Call(5, args, nullptr), S_OK);
}

TEST_F(DispatchMapTest, BadCallsFailWithTheStandardResultAndChangeNothing) {
    const Variant text("x");
    const Variant number(int16_t{5});
    // 40000 is above the int16 maximum of 32767 but fits an int32, so it tests the range and not
    // the type.
    const Variant wide(int32_t{40000});
    const Variant empty;

    struct Case {
        const char* what;
        DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
        // When false, Invoke receives a null result pointer.
        bool withResult;
        Result expected;
    };
    // Wrong kinds of access count as a missing member, not as a separate error. In the swapped row
    // the number 5 would convert to text, but "x" cannot become an int16, hence the mismatch. In
    // the width row "x" is accepted and 40000 overflows.
    const Case cases[] = {
        {"unknown id", 99, InvokeKind::PropertyGet, {}, true, DISP_E_MEMBERNOTFOUND},
        {"unknown id put", -1, InvokeKind::PropertyPut, {text}, false, DISP_E_MEMBERNOTFOUND},
        {"text into int16", 3, InvokeKind::PropertyPut, {text}, false, DISP_E_TYPEMISMATCH},
        {"int32 beyond int16", 3, InvokeKind::PropertyPut, {wide}, false, DISP_E_OVERFLOW},
        {"empty into int16", 3, InvokeKind::PropertyPut, {empty}, false, DISP_E_TYPEMISMATCH},
        {"empty into text", 1, InvokeKind::PropertyPut, {empty}, false, DISP_E_TYPEMISMATCH},
        {"put without value", 1, InvokeKind::PropertyPut, {}, false, DISP_E_BADPARAMCOUNT},
        {"put two values", 1, InvokeKind::PropertyPut, {text, text}, false, DISP_E_BADPARAMCOUNT},
        {"get with argument", 1, InvokeKind::PropertyGet, {text}, true, DISP_E_BADPARAMCOUNT},
        {"get without result", 1, InvokeKind::PropertyGet, {}, false, E_POINTER},
        {"put read-only", 6, InvokeKind::PropertyPut, {number}, false, DISP_E_MEMBERNOTFOUND},
        {"get a method", 4, InvokeKind::PropertyGet, {}, true, DISP_E_MEMBERNOTFOUND},
        {"put a method", 4, InvokeKind::PropertyPut, {text}, false, DISP_E_MEMBERNOTFOUND},
        {"call a property", 1, InvokeKind::Method, {}, true, DISP_E_MEMBERNOTFOUND},
        {"call with extra argument", 4, InvokeKind::Method, {text}, false, DISP_E_BADPARAMCOUNT},
        {"missing argument", 5, InvokeKind::Method, {text}, true, DISP_E_BADPARAMCOUNT},
        {"no arguments", 5, InvokeKind::Method, {}, true, DISP_E_BADPARAMCOUNT},
        {"arguments swapped", 5, InvokeKind::Method, {number, text}, true, DISP_E_TYPEMISMATCH},
        {"argument beyond its width", 5, InvokeKind::Method, {text, wide}, true, DISP_E_OVERFLOW},
        {"described but unbound", 7, InvokeKind::Method, {}, false, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        // A new object for each row, so that a side effect of one call cannot hide behind or spoil
        // another.
        SampleObject fresh;
        // The marker shows that a failed call does not write to the result, even when it was given
        // one.
        Variant result("untouched");
        Result r = fresh.dispatch.Invoke(c.id, c.kind, c.args, c.withResult ? &result : nullptr);
        EXPECT_EQ(r, c.expected) << c.what << ": " << ResultText(r);
        EXPECT_EQ(result, Variant("untouched")) << c.what;
        EXPECT_EQ(fresh.caption, "first") << c.what;
        EXPECT_EQ(fresh.locked, 0) << c.what;
        EXPECT_EQ(fresh.changes, 0) << c.what;
        EXPECT_EQ(fresh.refreshes, 0) << c.what;
    }
}

TEST_F(DispatchMapTest, ArgumentsArriveConvertedToTheMembersTypes) {
    // The int32 is narrowed because -2 fits an int16.
    ASSERT_EQ(dispatch.Put("locked", Variant(int32_t{-2})), S_OK);
    EXPECT_EQ(object.locked, -2);
    // A small integer becomes its decimal digits, not the character with that code.
    ASSERT_EQ(dispatch.Put("caption", Variant(uint8_t{200})), S_OK);
    EXPECT_EQ(object.caption, "200");
    // Here 12 turns into the text "12" and 7 into an int16, so join puts them together as "127"
    // and does not add them.
    const Variant args[] = {Variant(int64_t{12}), Variant(uint32_t{7})};
    Variant result;
    ASSERT_EQ(dispatch.Call("join", args, &result), S_OK);
    EXPECT_EQ(result, Variant("127"));
}

TEST_F(DispatchMapTest, NamedShorthandsReportUnknownNames) {
    // The unknown name is reported before a value is written, so the marker survives.
    Variant value("untouched");
    EXPECT_EQ(dispatch.Get("colour", value), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch.Put("colour", Variant("red")), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch.Call("explode"), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(value, Variant("untouched"));
}

TEST(DispatchMapEmptyInterfaceTest, HasNoMembers) {
    // Declared before the map, which refers to it and so must not outlive it.
    const InterfaceDesc events{"_DSampleEvents",
                               "{58FAE5C7-B4CB-4EDB-8873-214CBB2324DE}"_guid,
                               "Event interface for the sample",
                               {}};
    DispatchMap dispatch(events);
    DispId id = 0;
    Variant value;
    EXPECT_EQ(dispatch.IdOfName("caption", id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch.Invoke(0, InvokeKind::Method, {}, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(dispatch.Get(1, value), DISP_E_MEMBERNOTFOUND);
    // Comparing addresses proves that the map hands back the caller's own description and not a
    // copy.
    EXPECT_EQ(&dispatch.TypeInfo(), &events);
}

TEST(VariantTest, HoldsOneTypedValue) {
    EXPECT_EQ(Variant().Type(), VarType::Empty);
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_EQ(Variant("a").Type(), VarType::Text);
    EXPECT_EQ(Variant(int16_t{-3}).Int16(), -3);
    EXPECT_EQ(Variant(int32_t{131073}).Int32(), 131073);
    // Equality includes the type, so an int16 1 differs from an int32 1, and an empty text differs
    // from no value.
    EXPECT_NE(Variant(int16_t{1}), Variant(int32_t{1}));
    EXPECT_NE(Variant(""), Variant());
    // The accessors do not convert; a change of type has to go through ChangeType.
    EXPECT_THROW(Variant("1").Int16(), std::bad_variant_access);
    EXPECT_EQ(VarTypeName(VarType::Int16), "int16");
    EXPECT_EQ(VarTypeName(VarType::UInt64), "uint64");
}

// Every pair of a value and a type the dispatch converts between.
TEST(VariantTest, ChangeTypeConvertsAsAutomationHostsDo) {
    // The integer rows sit on the limits: 32767 fits an int16 and 32768 overflows, and -1 into an
    // unsigned type overflows instead of wrapping. 2 to the power of 63 is one above the int64
    // maximum but fits a uint64. Numbers become text, yet text does not become a number, not even
    // "12".
    const struct {
        Variant value;
        VarType type;
        Result result;
        // Left empty in the failing rows, where it is not compared.
        Variant converted;
    } cases[] = {
        {Variant(int32_t{32767}), VarType::Int16, S_OK, Variant(int16_t{32767})},
        {Variant(int32_t{32768}), VarType::Int16, DISP_E_OVERFLOW, {}},
        {Variant(int32_t{-32768}), VarType::Int16, S_OK, Variant(int16_t{-32768})},
        {Variant(int32_t{-32769}), VarType::Int16, DISP_E_OVERFLOW, {}},
        {Variant(int16_t{-1}), VarType::UInt16, DISP_E_OVERFLOW, {}},
        {Variant(int16_t{-1}), VarType::Int64, S_OK, Variant(int64_t{-1})},
        {Variant(uint64_t{1} << 63), VarType::Int64, DISP_E_OVERFLOW, {}},
        {Variant(uint64_t{1} << 63), VarType::UInt64, S_OK, Variant(uint64_t{1} << 63)},
        {Variant(int8_t{-128}), VarType::Int32, S_OK, Variant(int32_t{-128})},
        {Variant(uint8_t{255}), VarType::Int8, DISP_E_OVERFLOW, {}},
        {Variant(uint32_t{4294967295u}), VarType::Int32, DISP_E_OVERFLOW, {}},
        {Variant(int64_t{-9}), VarType::Text, S_OK, Variant("-9")},
        {Variant(uint8_t{65}), VarType::Text, S_OK, Variant("65")},
        {Variant("12"), VarType::Int16, DISP_E_TYPEMISMATCH, {}},
        {Variant(), VarType::Int16, DISP_E_TYPEMISMATCH, {}},
        {Variant(), VarType::Text, DISP_E_TYPEMISMATCH, {}},
        {Variant(int16_t{1}), VarType::Empty, DISP_E_TYPEMISMATCH, {}},
        {Variant("same"), VarType::Text, S_OK, Variant("same")},
        {Variant(), VarType::Empty, S_OK, Variant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(VarTypeName(c.value.Type())) + " to " +
                     std::string(VarTypeName(c.type)));
        Variant out("untouched");
        EXPECT_EQ(ChangeType(c.value, c.type, out), c.result);
        // On failure the output must keep its marker; on success it is replaced, even by an empty
        // value when empty converts to empty.
        EXPECT_EQ(out, Failed(c.result) ? Variant("untouched") : c.converted);
    }
}

} // namespace
} // namespace pv::ole
