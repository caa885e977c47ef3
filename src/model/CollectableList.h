#pragma once

// An ordered set of Collectable pointers that does not own its members. The
// model manager's selection is one: a shape is selected when it is in it.
// Every operation but NotifyAll is constant time, so deleting a selection of
// thousands of shapes one member at a time stays linear. An edit recorder,
// when there is one, hears of every change before it is made.

#include "model/Collectable.h"

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

namespace pv {

class EditRecorder;

class CollectableList {
public:
    CollectableList() = default;
    CollectableList(const CollectableList&) = delete;
    CollectableList& operator=(const CollectableList&) = delete;

    // Appends; a member already present stays where it is. When memory runs
    // out the list is as it was.
    void Add(Collectable* member);
    // Removes the member; nothing when it is not in the list.
    void Remove(Collectable* member);
    void Clear();
    bool Contains(const Collectable* member) const;
    bool IsEmpty() const { return members.empty(); }
    std::size_t Size() const { return members.size(); }
    // The first member in order, or none when the list is empty.
    Collectable* Front() const { return members.empty() ? nullptr : members.front(); }
    // The members in order, copied, so that the caller may change the list
    // while walking the copy.
    std::vector<Collectable*> Snapshot() const;

    // Notifies every member except `except` (which may be none), walking a
    // copy taken at the start: a member removed by an earlier member's
    // notification is still notified, one added meanwhile is not.
    void NotifyAll(NotifyCode code, gfx::Point offset, Collectable* except) const;

    // Told before each change of the list from now on; none: no one.
    void SetRecorder(EditRecorder* recorder_) { recorder = recorder_; }

private:
    void WillChange();

    EditRecorder* recorder = nullptr;
    std::list<Collectable*> members;
    std::unordered_map<const Collectable*, std::list<Collectable*>::iterator> index;
};

} // namespace pv
