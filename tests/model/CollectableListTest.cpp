/*
 * Checks an ordered list of distinct member pointers and its broadcast. Probes write each
 * notification into one journal shared by the fixture, so a test can compare who was told, in
 * which order and with what values. A probe's callback can also change the list in the middle of a
 * broadcast, which shows that the walk follows the membership at its start.
 */
#include "model/CollectableList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pv {
namespace {

// A member that logs what it hears into a shared journal and may act on it.
struct Probe : Collectable {
    Probe(std::string name_, std::vector<std::string>& journal_) : name(name_), journal(journal_) {}
    void Notify(NotifyCode code, gfx::Point offset) override {
        // Logged before the callback runs, so the entry stands whatever the callback does to the
        // list. Code 2 with offset (3, -2) sent to a gives "a:2@3,-2".
        journal.push_back(name + ":" + std::to_string(code) + "@" + std::to_string(offset.x) + "," +
                          std::to_string(offset.y));
        if (onNotify)
            onNotify();
    }
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onNotify;
};

class CollectableListTest : public ::testing::Test {
protected:
    // Declared ahead of the probes, which keep a reference to it.
    std::vector<std::string> journal;
    Probe a{"a", journal}, b{"b", journal}, c{"c", journal};
    CollectableList list;
};

TEST_F(CollectableListTest, AddKeepsOrderAndIgnoresMembersAlreadyPresent) {
    list.Add(&b);
    list.Add(&a);
    // The repeated add neither duplicates b nor moves it to the end.
    list.Add(&b);
    EXPECT_EQ(list.Snapshot(), (std::vector<Collectable*>{&b, &a}));
    EXPECT_EQ(list.Front(), &b);
    EXPECT_EQ(list.Size(), 2u);
}

TEST_F(CollectableListTest, RemoveTakesOutOnlyMembers) {
    list.Add(&a);
    list.Add(&b);
    // c was never added, so this has to leave the list as it is.
    list.Remove(&c);
    EXPECT_EQ(list.Snapshot(), (std::vector<Collectable*>{&a, &b}));
    list.Remove(&a);
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_TRUE(list.Contains(&b));
    EXPECT_EQ(list.Front(), &b);
    list.Remove(&b);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Front(), nullptr);
}

TEST_F(CollectableListTest, RemovedMemberCanBeAddedAgainAtTheEnd) {
    list.Add(&a);
    list.Add(&b);
    list.Remove(&a);
    // Removal gives up the old place: {a, b} becomes {b}, then {b, a}.
    list.Add(&a);
    EXPECT_EQ(list.Snapshot(), (std::vector<Collectable*>{&b, &a}));
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Contains(&b));
}

TEST_F(CollectableListTest, NotifyAllPassesCodeAndOffsetAndSkipsTheException) {
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.NotifyAll(NotifyMove, {3, -2}, &b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2@3,-2", "c:2@3,-2"}));
}

TEST_F(CollectableListTest, NotifyAllWalksTheMembersPresentAtTheStart) {
    list.Add(&a);
    list.Add(&b);
    // a takes b out and brings c in while the broadcast runs.
    a.onNotify = [&] {
        list.Remove(&b);
        list.Add(&c);
    };
    // b is still told after a removes it, and c is not told although it has joined. A member
    // removed during a broadcast must therefore stay alive until the broadcast ends.
    list.NotifyAll(NotifyDeselect, {}, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:0@0,0", "b:0@0,0"}));
    EXPECT_EQ(list.Snapshot(), (std::vector<Collectable*>{&a, &c}));
}

TEST_F(CollectableListTest, MembersMayLeaveThemselvesDuringNotifyAll) {
    list.Add(&a);
    list.Add(&b);
    // Each member removes itself while being visited; a's departure must not make the walk skip b.
    a.onNotify = [&] { list.Remove(&a); };
    b.onNotify = [&] { list.Remove(&b); };
    list.NotifyAll(NotifySelect, {}, nullptr);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
} // namespace pv
