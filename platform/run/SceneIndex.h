#pragma once
// The running scene's lookups by tag and by component type, kept as objects enter and leave,
// change tag and gain components, so that a per-frame lookup never walks the scene. Answers
// are the ones a depth-first walk of the live tree would give: among the matches, the first
// in the tree as it stands now (objects moved or made later sit where they are, not where
// they were made).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneObject.h"

class SceneIndex {
public:
    using Roots = std::vector<std::unique_ptr<SceneObject>>;

    // An object of the live tree, as it enters (its tag and its components).
    void add(SceneObject& o);
    void addTree(SceneObject& top);  // an object and everything under it
    void componentAdded(Component& c);
    void retagged(SceneObject& o, const std::string& from);
    // Objects leaving the live tree, whole subtrees at a time.
    void removeTrees(const std::vector<SceneObject*>& tops);

    // The first active object with this tag, or null. The empty tag is not kept: it is
    // everyone's, and a walk of the scene (SceneRoots) meets its first holder at once.
    SceneObject* firstWithTag(const Roots& roots, const std::string& tag) const;
    // The first component `test` accepts, on active objects only unless asked. A test is
    // followed from its first lookup on: that one walks the scene once to learn it.
    Component* firstOfType(const Roots& roots, ComponentTest test, bool includeInactive);
    // Every component of the live tree `test` accepts, inactive ones too, in no order.
    const std::vector<Component*>& allOf(const Roots& roots, ComponentTest test);
    // Puts components in the order a depth-first walk of the tree meets them.
    static void sortInTreeOrder(const Roots& roots, std::vector<Component*>& components);

private:
    struct Kind {
        ComponentTest test;
        std::vector<Component*> found;
    };
    Kind& kindFor(const Roots& roots, ComponentTest test);
    const std::vector<size_t>& kindsOf(const Component& c);

    std::unordered_map<std::string, std::vector<SceneObject*>> tagged_;
    std::vector<Kind> kinds_;
    std::unordered_map<ComponentTest, size_t> kindByTest_;
    // Which kinds each component type belongs to, learnt once a type (a test gives the same
    // answer for every component of one type).
    std::unordered_map<std::type_index, std::vector<size_t>> kindsOfType_;
};
