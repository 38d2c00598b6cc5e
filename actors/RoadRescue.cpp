/*
 * Checks the tagged player and car against `floor` on each update and moves one that is below it
 * back to a road. The search treats each pair of neighbouring children of a road as a straight
 * segment and keeps the closest point over all roads. The move then uses that point and the
 * segment's direction; if no usable segment exists, an error is logged and the object stays where
 * it is.
 */
#include "actors/RoadRescue.h"

#include <algorithm>
#include <limits>

#include "platform/physics/Rigidbody.h"
#include "platform/services/Device.h"

namespace {
constexpr float kDrop = 0.3f;  // a body is put back this far above the road, to settle onto it
const char* const kWatched[] = {"Player", "PlayerVehicle"};

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void RoadRescue::describe(Describe<RoadRescue>& d) {
    d.field("roads", &RoadRescue::roads, "the roads to put back on: each object's children, in order, mark its centre line")
        .field("floor", &RoadRescue::floor, "world height below which the player or the car has fallen out of the world")
        .field("message", &RoadRescue::message, "what the player is told when put back");
}

void RoadRescue::update() {
    for (const char* tag : kWatched)
        if (SceneObject* o = FindWithTag(tag); o && o->position().y < floor) putBack(*o);
}

void RoadRescue::putBack(SceneObject& fallen) {
    Place place;
    if (!nearestPlace(fallen.position(), fallen.forward(), place)) {
        LogError("RoadRescue on " + gameObject().path() + ": no road to put " + fallen.path() + " back on");
        return;
    }
    Rigidbody* body = fallen.GetComponent<Rigidbody>();
    // A dynamic body needs its speeds cleared, or it would carry on with the velocity of its fall;
    // anything else is set exactly on the line, without the drop.
    const bool falls = body && body->bodyType == BodyType::Dynamic;
    fallen.setPositionAndRotation(place.position + Vec3{0, falls ? kDrop : 0, 0}, place.rotation);
    if (falls) {
        body->velocity = {};
        body->angularVelocity = {};
    }
    Log(fallen.path() + " fell out of the world and is back on the road");
    Device::ShowToast(message);
}

bool RoadRescue::nearestPlace(Vec3 at, Vec3 heading, Place& place) const {
    float best = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& road : roads) {
        if (!road) continue;
        for (size_t i = 0; i + 1 < road->childCount(); ++i) {
            const Vec3 a = road->child(i)->position(), b = road->child(i + 1)->position();
            const Vec3 along = flat(b - a);
            const float length2 = dot(along, along);
            // Two marks at the same spot seen from above give no direction and would divide by
            // zero below.
            if (length2 < 1e-6f) continue;
            // Measured on the ground plane, so the depth of the fall does not count. With a at
            // (0,0,0), b at (10,0,0) and the object at (4,-6,3), t is 40 / 100 = 0.4, the point is
            // (4,0,0) and the distance 3.
            const float t = std::clamp(dot(flat(at - a), along) / length2, 0.0f, 1.0f);
            const Vec3 point = a + (b - a) * t;
            const float d = flat(at - point).length();
            if (d >= best) continue;
            best = d;
            const Vec3 way = dot(along, flat(heading)) < 0 ? -along : along;
            place = {point, Quat::lookRotation(way.normalized())};
        }
    }
    return best < std::numeric_limits<float>::max();
}
