#pragma once
// The components with one per-frame hook (update, fixed update or late update), in scene order.
// A component that joins while the list is being walked waits outside it until the walk ends,
// so it is first called in the next walk.
#include <vector>

class Component;

class HookList {
public:
    void insert(Component* c);
    // Drops every component in `sortedGone` (sorted by address).
    void eraseAll(const std::vector<Component*>& sortedGone);

    template <class F>
    void walk(F&& visit) {
        walking_ = true;
        for (Component* c : items_) visit(*c);
        walking_ = false;
        merge();
    }

private:
    void merge();
    std::vector<Component*> items_;
    std::vector<Component*> incoming_;  // joined during a walk
    bool walking_ = false;
};
