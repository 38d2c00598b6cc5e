/*
 * Keeps one Bullet object in step with a collider, or with a bare dynamic body. build() copies the
 * scene data, makes the shape, adds the object to one of two worlds and records the pose chain.
 * since() later compares that record with the scene, and move() writes the new pose and records it
 * again. detach() has to run while the world in `home` still exists.
 */
#include "engine/physics/PhysicsProxy.h"

#include "engine/physics/BulletConvert.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

void PoseChain::take(const SceneObject& o) {
    count_ = 0;
    far_.clear();
    // With five ancestors count_ ends at 6: links 0 to 3 go to near_, 4 and 5 to far_[0] and
    // far_[1].
    for (const SceneObject* at = &o; at; at = at->parent(), ++count_) {
        Link l{at, at->localPosition(), at->localRotation()};
        if (count_ < kNear)
            near_[count_] = l;
        else
            far_.push_back(l);
    }
}

PoseChain::Change PoseChain::since(const SceneObject& o) const {
    const SceneObject* at = &o;
    Change change = Change::None;
    for (size_t i = 0; i < count_; ++i, at = at->parent()) {
        const Link& l = i < kNear ? near_[i] : far_[i - kNear];
        // A chain that got shorter makes `at` null, which differs from the stored link, so it
        // returns before the null is read.
        if (at != l.object) return Change::Reparented;
        // No early return here: a changed parent further up must still win over Moved.
        if (!(at->localPosition() == l.position) || !(at->localRotation() == l.rotation)) change = Change::Moved;
    }
    // A parent left over means the chain grew at its top.
    return at ? Change::Reparented : change;
}

btTransform Proxy::worldPose() const {
    const SceneObject& o = sceneObject();
    Quat q = o.rotation();
    return btTransform(toBullet(q), toBullet(o.position() + q * center));
}

void Proxy::detach() {
    if (!object) return;
    // The world and the object hold raw pointers, so the object leaves the world first and its
    // shape is freed last.
    if (btRigidBody* rb = rigid())
        static_cast<btDiscreteDynamicsWorld*>(home)->removeRigidBody(rb);
    else
        home->removeCollisionObject(object.get());
    object.reset();
    bulletShape.reset();
    home = nullptr;
}

void Proxy::build(int index, btDiscreteDynamicsWorld& world, btCollisionWorld& volumes) {
    detach();
    if (collider) {
        shape = collider->shape();
        center = collider->center;
        trigger = collider->isTrigger;
        std::string problem = shapeProblem(shape);
        // The bad data stays recorded, so changedData() is false and the error is not logged again
        // until the data changes.
        if (!problem.empty()) {
            Run::current().log().error(collider->typeName() + " on " + collider->gameObject().path() + ": " + problem);
            return;
        }
        bulletShape = makeBulletShape(shape);
    } else {
        shape = {};
        center = {};
        trigger = false;
        bulletShape = std::make_unique<btEmptyShape>();
    }
    btTransform start = worldPose();
    int flags = 0;
    if (at.simulated) {
        Rigidbody& rb = *at.body;
        btVector3 inertia(0, 0, 0);
        // Without a collider the inertia stays zero, which Bullet takes as no turning under
        // torque.
        if (collider) bulletShape->calculateLocalInertia(rb.mass, inertia);
        auto body = std::make_unique<btRigidBody>(rb.mass, nullptr, bulletShape.get(), inertia);
        body->setCenterOfMassTransform(start);
        body->setLinearVelocity(toBullet(rb.velocity));
        body->setAngularVelocity(toBullet(rb.angularVelocity));
        // The world's beforeStep writes these to Bullet again only when the game's values differ
        // from them.
        mass = rb.mass;
        velocity = rb.velocity;
        angularVelocity = rb.angularVelocity;
        object = std::move(body);
    } else {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(bulletShape.get());
        object->setWorldTransform(start);
        flags |= at.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (trigger || !collider) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(object->getCollisionFlags() | flags);
    // Set before the object is added, because the pair filter finds the proxy by this index.
    object->setUserIndex(index);
    if (btRigidBody* rb = rigid()) {
        world.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        home = &world;
    } else {
        home = restingVolume() ? &volumes : &world;
        home->addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }
    // Only simulated bodies stay awake in Bullet; the others sleep and are moved by hand when
    // code moves them.
    object->forceActivationState(at.simulated ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    pose.take(sceneObject());
}

void Proxy::move() {
    btTransform t = worldPose();
    if (btRigidBody* rb = rigid())
        rb->setCenterOfMassTransform(t);
    else
        object->setWorldTransform(t);
    // Simulated bodies get their bounds from the world's own step.
    if (!at.simulated) boundsStale = true;
    pose.take(sceneObject());
}

void Proxy::updateBounds() {
    if (object && boundsStale) home->updateSingleAabb(object.get());
    boundsStale = false;
}
