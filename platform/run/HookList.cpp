/*
 * Keeps the components of one hook sorted by order key, and holds back those that join during a
 * walk, since inserting into items_ then could invalidate the walk's iterators.
 */
#include "platform/run/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"

void HookList::insert(Component* c) {
    if (walking_) {
        incoming_.push_back(c);
        return;
    }
    auto it = std::lower_bound(items_.begin(), items_.end(), c,
                               [](Component* a, Component* b) { return a->orderKey() < b->orderKey(); });
    items_.insert(it, c);
}

void HookList::eraseAll(const std::vector<Component*>& sortedGone) {
    auto gone = [&](Component* c) { return std::binary_search(sortedGone.begin(), sortedGone.end(), c); };
    std::erase_if(items_, gone);
    // A component can join and go before the merge, so the waiting list must drop it too.
    std::erase_if(incoming_, gone);
}

void HookList::merge() {
    auto pending = std::move(incoming_);
    incoming_.clear();
    // walk has cleared walking_ by now, so insert places these in items_ and does not queue them
    // again.
    for (Component* c : pending) insert(c);
}
