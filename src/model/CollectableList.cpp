#include "model/CollectableList.h"

#include "model/EditRecorder.h"

namespace pv {

// The list and the index hold a member together or not at all: when the
// index cannot grow, the member leaves the list again.
void CollectableList::Add(Collectable* member) {
    if (index_.contains(member))
        return;
    WillChange();
    members_.push_back(member);
    try {
        index_.emplace(member, std::prev(members_.end()));
    } catch (...) {
        members_.pop_back();
        throw;
    }
}

void CollectableList::Remove(Collectable* member) {
    auto found = index_.find(member);
    if (found == index_.end())
        return;
    WillChange();
    members_.erase(found->second);
    index_.erase(found);
}

void CollectableList::Clear() {
    if (!members_.empty())
        WillChange();
    members_.clear();
    index_.clear();
}

bool CollectableList::Contains(const Collectable* member) const {
    return index_.contains(member);
}

std::vector<Collectable*> CollectableList::Snapshot() const {
    return {members_.begin(), members_.end()};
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
