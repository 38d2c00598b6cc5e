#pragma once
// Base of the box, sphere and capsule colliders: a solid shape or a trigger volume at its
// object's pose, offset by `center`. A collider takes part in physics from its first run (and
// each later enable) until it is disabled, its object deactivated or removed. Contacts are
// reported to every component on both objects, each told of the other collider.
//
// Which pairs meet: a trigger meets any collider as long as one of the two is moved by a
// kinematic or dynamic Rigidbody (two resting volumes never report each other); two solids
// meet when one of them is dynamic. Colliders of one body never meet each other.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};   // box: full extents along the object's axes
    float radius = 0.5f;  // sphere and capsule
    float height = 2;     // capsule: end to end, along the object's up axis
    bool operator==(const ColliderShape&) const = default;
};

class Collider;
// Tells the physics that a joined collider's data has changed: its shape is built again at the
// next step (a step looks at no other collider's data).
void colliderChanged(Collider& c);

// A setting of a collider's shape: read and written like a plain value; each write tells the
// physics.
template <class T>
class ColliderSetting {
public:
    ColliderSetting(Collider& owner, T value) : owner_(owner), value_(value) {}
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const ColliderSetting& o) { return *this = o.value_; }
    ColliderSetting& operator=(const T& v) {
        value_ = v;
        colliderChanged(owner_);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    Collider& owner_;
    T value_;
};

template <class T>
struct Codec<ColliderSetting<T>> {
    static T read(const Data& d, Resolver& r) { return Codec<T>::read(d, r); }
    static Data write(const T& v) { return Codec<T>::write(v); }
    static std::string typeName() { return Codec<T>::typeName(); }
};

class Collider : public Component {
public:
    // Not a type of its own in scene data; the name is for fields that hold any collider.
    static constexpr const char* kTypeName = "Collider";
    ColliderSetting<bool> isTrigger{*this, false};
    ColliderSetting<Vec3> center{*this, {}};  // offset from the object's position, in the object's axes

    const std::string& tag() const { return gameObject().tag(); }
    const std::string& name() const { return gameObject().name(); }
    Vec3 worldCenter() const { return gameObject().position() + gameObject().rotation() * center; }
    virtual ColliderShape shape() const = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;
};
