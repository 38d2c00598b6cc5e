#pragma once
// Base of every game component. The engine calls the lifecycle hooks in the order the frame
// loop gives; a component never owns scene objects, it holds checked references.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Data.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"

class SceneObject;
class Collider;
struct TypeInfo;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const TypeInfo& typeInfo() const = 0;
    const std::string& typeName() const;

    SceneObject& gameObject() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the engine's order.
    virtual void onCreate() {}   // once, when the object is first active in the hierarchy
    virtual void onEnable() {}   // after creation and whenever it becomes active and enabled
    virtual void onDisable() {}  // whenever it stops being active and enabled
    virtual void start() {}      // first run, before the first per-frame call
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual void onCollisionExit(Collider&) {}
    virtual void onRemove() {}   // the object is removed (end of frame) or its scene unloaded

    // Timed sequences owned by this component: the first step runs inside this call.
    SequenceHandle StartSequence(TimedSequence seq);
    void StopSequence(const SequenceHandle& h);
    // Delayed calls of this component's own named operation, in scaled seconds.
    void Invoke(const std::string& operation, float seconds);
    void InvokeRepeating(const std::string& operation, float first, float period);

    template <class T>
    T* GetComponent() const;

    Life* lifeToken() const { return life_.life(); }
    bool created() const { return created_; }
    bool started() const { return started_; }
    uint64_t orderKey() const { return order_; }

private:
    friend class Lifecycle;
    friend class Scheduler;
    friend class SceneObject;
    friend void refdetail::throwMissing(const Component* owner, const char* field);
    SceneObject* object_ = nullptr;
    uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    std::vector<uint32_t> sequenceSlots_;  // the scheduler's slots of the live sequences it owns
    LifeOwner life_;
};
