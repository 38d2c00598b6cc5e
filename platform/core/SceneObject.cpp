/*
 * Implements the scene tree: each object holds its tag, its pose relative to its parent, its child
 * objects and its components. World poses are worked out on demand by walking up the parents.
 * Edits to an object already in the scene are passed on to the current run's lifecycle or tag
 * index, while edits outside it change only the object's own data. The free functions at the end
 * forward to the current run, so one must be current.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/Reflect.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (!inScene_) return;
    // Under an inactive parent the object's effective state stays inactive whichever way the flag
    // goes, so there is nothing to announce.
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (!parentActive) return;
    if (on)
        Run::current().lifecycle().activate(*this);
    else
        Run::current().lifecycle().deactivate(*this);
}

void SceneObject::setTag(std::string t) {
    if (t == tag_) return;
    // The index is told after the change and needs the old tag to know which entry to move.
    const std::string from = std::exchange(tag_, std::move(t));
    if (indexed_) Run::current().scene().index().retagged(*this, from);
}

SceneObject* SceneObject::findChild(const std::string& n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

// A root also gives 0, so the result alone does not tell it from a first child.
size_t SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 SceneObject::position() const {
    // With a parent at (10,0,0) turned 180° about y, local (1,0,0) gives world (9,0,0).
    return parent_ ? parent_->position() + parent_->rotation() * localPos_ : localPos_;
}
Quat SceneObject::rotation() const {
    return parent_ ? (parent_->rotation() * localRot_).normalized() : localRot_;
}
void SceneObject::setPosition(Vec3 p) {
    localPos_ = parent_ ? parent_->rotation().inverse() * (p - parent_->position()) : p;
    notePose();
}
void SceneObject::setRotation(Quat q) {
    localRot_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
    notePose();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Taken before the move, which leaves c empty.
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Binding runs once the component has its owner and is stored, and before the lifecycle hears
    // of it.
    for (auto& f : ref.typeInfo().fields)
        if (f.bind) f.bind(ref);
    if (inScene_) Run::current().lifecycle().componentAttached(ref);
}

void SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ch = *child;
    ch.parent_ = this;
    children_.push_back(std::move(child));
    if (inScene_) Run::current().lifecycle().enterScene(ch);
}

bool SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_) return true;
    Run& run = Run::current();
    // Finding this object among the new parent's ancestors means the move would close a loop. A
    // null parent, meaning top level, skips the walk.
    for (const SceneObject* at = parent; at; at = at->parent_)
        if (at == this) {
            run.log().error("cannot move " + path() + " under " + parent->path() + ": that is the object itself or one of its children");
            return false;
        }
    if (!inScene_ || (parent && !parent->inScene_)) {
        run.log().error("cannot move " + path() + ": only objects of the running scene move between parents");
        return false;
    }
    // World pose must be read before the parent changes; setting it again afterwards recomputes
    // the local pose. An object at (5,0,0) moved under an unrotated parent at (2,0,0) ends with
    // local (3,0,0).
    const Vec3 at = position();
    const Quat turn = rotation();
    const bool wasShown = activeInHierarchy_;
    run.lifecycle().reparent(*this, parent);
    setPosition(at);
    setRotation(turn);
    const bool shows = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (wasShown && !shows)
        run.lifecycle().deactivate(*this);
    else if (!wasShown && shows)
        run.lifecycle().activate(*this);
    return true;
}

void SceneObject::SendMessage(const std::string& operation, const Data* argument) {
    Run& run = Run::current();
    // Indexing with a fresh size check keeps the loop valid if an operation attaches a component,
    // which then gets the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        const OpInfo* op = c.typeInfo().op(operation);
        if (!op) continue;
        run.log().guarded([&] {
            SceneResolver resolver(run);
            // Caught per component, so the log names the type and operation and the remaining
            // components still get the message.
            try {
                op->invoke(c, argument, &resolver);
            } catch (const DataError& e) {
                run.log().error(c.typeName() + "." + operation + ": " + e.message);
            }
        });
    }
}

SceneObject* FindWithTag(const std::string& tag) { return Run::current().scene().findWithTag(tag); }

Component* scenedetail::firstOfType(ComponentTest test, bool includeInactive) {
    return Run::current().scene().firstOfType(test, includeInactive);
}

std::vector<SceneObject*> SceneRootObjects() {
    std::vector<SceneObject*> roots;
    for (auto& root : Run::current().scene().all()) roots.push_back(root.get());
    return roots;
}

void Remove(SceneObject* object) {
    // Null is ignored; the object is not deleted here, only handed over as a request.
    if (object) Run::current().lifecycle().requestRemoval(*object);
}

// Returns null after logging when the template is empty or the run has no factory, so callers must
// check the result.
SceneObject* Instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent) {
    Run& run = Run::current();
    if (!t) {
        run.log().error("instantiate: the template is empty");
        return nullptr;
    }
    SceneFactory* factory = run.requests().factory();
    if (!factory) {
        run.log().error("instantiate: no scene factory in this run");
        return nullptr;
    }
    return factory->instantiate(t, parent, position, rotation);
}
