/*
 * Finds objects of the running scene by tag or by a path of names. A tag goes to the index, except
 * the empty one, which is walked for here.
 */
#include "platform/run/SceneRoots.h"

#include "platform/core/SceneObject.h"

SceneRoots::SceneRoots() = default;
SceneRoots::~SceneRoots() = default;

SceneObject* SceneRoots::findWithTag(const std::string& tag) const {
    if (!tag.empty()) return index_.firstWithTag(roots_, tag);
    std::vector<SceneObject*> stack;
    // Pushed last to first, so the first root is popped first and the walk keeps scene order.
    for (size_t i = roots_.size(); i-- > 0;) stack.push_back(roots_[i].get());
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        // An inactive object's children are never pushed, so its whole subtree is skipped.
        if (!x->activeInHierarchy()) continue;
        if (x->tag() == tag) return x;
        for (size_t i = x->childCount(); i-- > 0;) stack.push_back(x->child(i));
    }
    return nullptr;
}

// For "A/B", the first root named "A" is taken, then its child "B"; a later root also named "A" is
// not tried.
SceneObject* SceneRoots::findPathIn(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path) {
    size_t start = 0;
    SceneObject* at = nullptr;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        if (!at) {
            for (auto& r : roots)
                if (r->name() == part) { next = r.get(); break; }
        } else {
            next = at->findChild(part);
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}
