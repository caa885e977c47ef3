#include "model/CollectableList.h"

#include "model/EditRecorder.h"

namespace pv {

// The list and the index hold a member together or not at all: when the
// index cannot grow, the member leaves the list again.
void CollectableList::Add(Collectable* member) {
    if (index.contains(member))
        return;
    WillChange();
    members.push_back(member);
    try {
        index.emplace(member, std::prev(members.end()));
    } catch (...) {
        members.pop_back();
        throw;
    }
}

void CollectableList::Remove(Collectable* member) {
    auto found = index.find(member);
    if (found == index.end())
        return;
    WillChange();
    members.erase(found->second);
    index.erase(found);
}

void CollectableList::Clear() {
    if (!members.empty())
        WillChange();
    members.clear();
    index.clear();
}

bool CollectableList::Contains(const Collectable* member) const {
    return index.contains(member);
}

std::vector<Collectable*> CollectableList::Snapshot() const {
    return {members.begin(), members.end()};
}

void CollectableList::WillChange() {
    if (recorder)
        recorder->SelectionChanging();
}

void CollectableList::NotifyAll(NotifyCode code, gfx::Point offset, Collectable* except) const {
    for (Collectable* member : Snapshot()) {
        if (member != except)
            member->Notify(code, offset);
    }
}

} // namespace pv
