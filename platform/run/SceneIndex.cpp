/*
 * Answers searches by tag and by kind of component from lists kept current as objects enter, leave
 * or change tag, so a search need not walk the tree. A kind is a test function: its list is filled
 * by one full walk when first asked for, and componentAdded extends it afterwards. The lists keep
 * no tree order, so the first-match searches compare candidates by their present place in the
 * tree. They hold plain pointers, so objects must leave the index before they are destroyed.
 */
#include "platform/run/SceneIndex.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace {
// Root first, the object last.
void chainOf(const SceneObject* o, std::vector<const SceneObject*>& chain) {
    chain.clear();
    for (; o; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
}

// Whether sibling `a` comes before sibling `b` among the children of `parent` (null: the roots).
bool siblingBefore(const SceneIndex::Roots& roots, const SceneObject* parent, const SceneObject* a, const SceneObject* b) {
    const size_t n = parent ? parent->childCount() : roots.size();
    for (size_t i = 0; i < n; ++i) {
        const SceneObject* at = parent ? parent->child(i) : roots[i].get();
        if (at == a) return true;
        if (at == b) return false;
    }
    return false;
}

// Depth-first order of the tree as it stands: an ancestor before its descendants, then by
// the siblings' order where the two lines part.
bool treeBefore(const SceneIndex::Roots& roots, const SceneObject* a, const SceneObject* b) {
    thread_local std::vector<const SceneObject*> lineA, lineB;
    chainOf(a, lineA);
    chainOf(b, lineB);
    size_t i = 0;
    while (i < lineA.size() && i < lineB.size() && lineA[i] == lineB[i]) ++i;
    if (i == lineA.size()) return true;   // a is b or one of its ancestors
    if (i == lineB.size()) return false;  // b is an ancestor of a
    // With i at 0 the two lie under different roots, so the roots themselves are compared. For the
    // lines R, A, C and R, B, i stops at 1 and A is compared with B among R's children.
    return siblingBefore(roots, i ? lineA[i - 1] : nullptr, lineA[i], lineB[i]);
}

size_t indexOn(const SceneObject& o, const Component* c) {
    const auto& all = o.components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == c) return i;
    return all.size();
}

bool componentBefore(const SceneIndex::Roots& roots, const Component* a, const Component* b) {
    const SceneObject& oa = a->gameObject();
    const SceneObject& ob = b->gameObject();
    // Handled apart because treeBefore gives true for an object against itself, which would put
    // each of two components before the other.
    if (&oa == &ob) return indexOn(oa, a) < indexOn(oa, b);
    return treeBefore(roots, &oa, &ob);
}

// The last entry fills the gap, so nothing is shifted; the list's order changes, which the
// searches here do not rely on.
void eraseOne(std::vector<SceneObject*>& list, const SceneObject* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

void SceneIndex::add(SceneObject& o) {
    // Nothing here looks for an earlier entry: an object added twice would be listed twice, so
    // callers test indexed_ first.
    o.indexed_ = true;
    if (!o.tag().empty()) tagged_[o.tag()].push_back(&o);
    for (auto& c : o.components()) componentAdded(*c);
}

void SceneIndex::addTree(SceneObject& top) {
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        add(*x);
        for (size_t i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
    }
}

void SceneIndex::componentAdded(Component& c) {
    for (size_t k : kindsOf(c)) kinds_[k].found.push_back(&c);
}

// The new tag is read from the object, so it must be set before this call; `from` leads to the old
// list. An empty tag has no list.
void SceneIndex::retagged(SceneObject& o, const std::string& from) {
    if (!from.empty()) {
        auto it = tagged_.find(from);
        if (it != tagged_.end()) eraseOne(it->second, &o);
    }
    if (!o.tag().empty()) tagged_[o.tag()].push_back(&o);
}

void SceneIndex::removeTrees(const std::vector<SceneObject*>& tops) {
    std::vector<SceneObject*> gone;
    for (SceneObject* top : tops) {
        std::vector<SceneObject*> stack{top};
        while (!stack.empty()) {
            SceneObject* x = stack.back();
            stack.pop_back();
            // A top given twice, or lying under another top, is gathered once. Skipping also
            // passes over everything below, which relies on nothing indexed hanging under an
            // object that is not.
            if (!x->indexed_) continue;
            x->indexed_ = false;
            gone.push_back(x);
            for (size_t i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
        }
    }
    if (gone.empty()) return;
    // One pass over each list for the whole batch: a scene of thousands leaves in linear time.
    std::sort(gone.begin(), gone.end());
    auto isGone = [&](const SceneObject* o) { return std::binary_search(gone.begin(), gone.end(), o); };
    for (auto& [tag, list] : tagged_) std::erase_if(list, isGone);
    // Asks each listed component for its object, so the removed trees must still be alive here.
    for (Kind& k : kinds_) std::erase_if(k.found, [&](Component* c) { return isGone(&c->gameObject()); });
}

SceneObject* SceneIndex::firstWithTag(const Roots& roots, const std::string& tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    SceneObject* best = nullptr;
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy() && (!best || treeBefore(roots, o, best))) best = o;
    return best;
}

SceneIndex::Kind& SceneIndex::kindFor(const Roots& roots, ComponentTest test) {
    auto known = kindByTest_.find(test);
    if (known != kindByTest_.end()) return kinds_[known->second];
    // The index is the size before the push_back below, so the two must stay in step.
    kindByTest_.emplace(test, kinds_.size());
    Kind kind{test, {}};
    for (auto& root : roots) {
        std::vector<SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            SceneObject* x = stack.back();
            stack.pop_back();
            for (auto& c : x->components())
                if (test(*c)) kind.found.push_back(c.get());
            for (size_t i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
        }
    }
    kinds_.push_back(std::move(kind));
    kindsOfType_.clear();  // what each type belongs to is learnt again with the new kind
    return kinds_.back();
}

Component* SceneIndex::firstOfType(const Roots& roots, ComponentTest test, bool includeInactive) {
    Component* best = nullptr;
    for (Component* c : kindFor(roots, test).found)
        if ((includeInactive || c->gameObject().activeInHierarchy()) && (!best || componentBefore(roots, c, best))) best = c;
    return best;
}

// This is the live list, unsorted and with inactive objects included. It changes as components
// enter or leave, so a caller that triggers either while looping needs a copy.
const std::vector<Component*>& SceneIndex::allOf(const Roots& roots, ComponentTest test) { return kindFor(roots, test).found; }

void SceneIndex::sortInTreeOrder(const Roots& roots, std::vector<Component*>& components) {
    if (components.size() < 2) return;
    // Each component's place as the positions of its line from the root, then its own on the
    // object: sorting those is the walk's order.
    std::vector<std::pair<std::vector<size_t>, Component*>> placed;
    placed.reserve(components.size());
    for (Component* c : components) {
        std::vector<size_t> at{indexOn(c->gameObject(), c)};
        for (const SceneObject* o = &c->gameObject(); o; o = o->parent()) {
            const SceneObject* up = o->parent();
            size_t i = 0;
            const size_t n = up ? up->childCount() : roots.size();
            while (i < n && (up ? up->child(i) : roots[i].get()) != o) ++i;
            at.push_back(i);
        }
        std::reverse(at.begin(), at.end());
        placed.emplace_back(std::move(at), c);
    }
    std::sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) components[i] = placed[i].second;
}

// The tests run on the first component met of each concrete type and the answer is reused, so a
// test must answer alike for all components of one type. A type that matches nothing keeps an
// empty list and is not tested again until a new kind clears the cache.
const std::vector<size_t>& SceneIndex::kindsOf(const Component& c) {
    auto [it, fresh] = kindsOfType_.try_emplace(std::type_index(typeid(c)));
    if (fresh)
        for (size_t k = 0; k < kinds_.size(); ++k)
            if (kinds_[k].test(c)) it->second.push_back(k);
    return it->second;
}
