#include "app/autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <queue>

#include "platform/core/SceneObject.h"
#include "platform/input/Bindings.h"
#include "platform/nav/AutoplayRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kBendSpeed = 5;       // metres per second through a sharp bend
constexpr float kBend = 15;           // degrees a route turns by at a point that make a bend there
constexpr float kSharpBend = 60;      // degrees of turn from which a bend is taken at kBendSpeed
constexpr float kOffCourse = 30;      // degrees off the point ahead at which the car slows as for a bend
constexpr float kBraking = 5;         // metres per second squared the approach plans on (the brakes give more)
constexpr float kShortLeg = 0.5f;     // a leg of the route shorter than this makes no bend
constexpr float kStill = 0.15f;       // slower than this the car stands
constexpr float kDeadAngle = 1.5f;    // degrees off the point ahead that backing up leaves the wheels straight for
constexpr float kSteerSlack = 0.25f;   // degrees the wheels may be off the angle wanted before a key turns them
constexpr float kWheelbase = 2.6f;    // metres between the axles when the car's wheels do not say
constexpr float kNewGoal = 2;
constexpr float kBehind = 120;        // degrees off the point ahead that turn the car round by backing up
constexpr float kTurnedRound = 60;    // backing up ends once the point ahead is within this
constexpr double kLeastReverse = 0.8, kMostReverse = 2.5;  // seconds of backing up
constexpr double kStalled = 0.8;      // seconds with the throttle held and the car still, before it backs off

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float across(Vec3 a, Vec3 b) { return flat(a - b).length(); }

float degreesBetween(Vec3 a, Vec3 b) {
    const float c = std::clamp(dot(flat(a).normalized(), flat(b).normalized()), -1.0f, 1.0f);
    return std::acos(c) * 180 / std::numbers::pi_v<float>;
}

// How fast a bend of `turn` degrees is taken: at full speed under kBend, at kBendSpeed from
// kSharpBend on, and in between by the share of the way.
float bendSpeed(float turn, float top) {
    const float share = std::clamp((turn - kBend) / (kSharpBend - kBend), 0.0f, 1.0f);
    return top + (kBendSpeed - top) * share;
}

float wheelbaseOf(const CarController& car) {
    float front = -std::numeric_limits<float>::max(), rear = std::numeric_limits<float>::max();
    for (const CarController::Mount& m : car.mounts()) {
        front = std::max(front, m.rest.z);
        rear = std::min(rear, m.rest.z);
    }
    return front > rear ? front - rear : kWheelbase;
}

// The point of segment ab nearest p, across the ground, and how far along (0…1).
Vec3 onSegment(Vec3 p, Vec3 a, Vec3 b, float& t) {
    const Vec3 ab = flat(b - a);
    const float len2 = dot(ab, ab);
    t = len2 > 0 ? std::clamp(dot(flat(p - a), ab) / len2, 0.0f, 1.0f) : 0;
    return a + (b - a) * t;
}

// Something solid just ahead of the car's nose (or its tail): what a driver sees when the
// car will not go on. A car held by other means (brakes, a stop of the level) is not backed up.
bool blocked(const CarController& car, bool backwards) {
    const SceneObject& body = car.gameObject();
    const BoxCollider* box = body.GetComponent<BoxCollider>();
    const Vec3 centre = box ? box->worldCenter() : body.position() + Vec3{0, 0.5f, 0};
    const float half = box ? Vec3(box->size).z * 0.5f : 2;
    const Vec3 way = flat(body.forward()).normalized() * (backwards ? -1.0f : 1.0f);
    RaycastHit hit;
    return Physics::Raycast(centre + way * (half + 0.05f), way, 1.5f, hit);
}

struct RoadGraph {
    std::vector<Vec3> points;
    std::vector<std::pair<int, int>> segments;
    std::vector<std::vector<std::pair<int, float>>> next;

    explicit RoadGraph(const AutoplayScreen& screen) {
        std::map<const SceneObject*, int> index;
        for (const AutoplayRoute* road : screen.all<AutoplayRoute>()) {
            int previous = -1;
            for (const Ref<SceneObject>& p : road->points) {
                const SceneObject* o = p.get();
                if (!o) continue;
                auto [it, added] = index.emplace(o, static_cast<int>(points.size()));
                if (added) {
                    points.push_back(o->position());
                    next.emplace_back();
                }
                if (previous >= 0 && previous != it->second) {
                    const float d = across(points[previous], points[it->second]);
                    segments.push_back({previous, it->second});
                    next[previous].push_back({it->second, d});
                    next[it->second].push_back({previous, d});
                }
                previous = it->second;
            }
        }
    }

    // The segment nearest p and the point on it.
    int nearestSegment(Vec3 p, Vec3& on) const {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (size_t i = 0; i < segments.size(); ++i) {
            float t;
            const Vec3 q = onSegment(p, points[segments[i].first], points[segments[i].second], t);
            if (const float d = across(p, q); d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
                on = q;
            }
        }
        return best;
    }

    // Shortest distances from the ends of a segment, entered at `from`, to every point.
    void distances(int segment, Vec3 from, std::vector<float>& dist, std::vector<int>& came) const {
        dist.assign(points.size(), std::numeric_limits<float>::max());
        came.assign(points.size(), -1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        for (int end : {segments[segment].first, segments[segment].second}) {
            dist[end] = across(from, points[end]);
            open.push({dist[end], end});
        }
        while (!open.empty()) {
            auto [d, at] = open.top();
            open.pop();
            if (d > dist[at]) continue;
            for (auto [to, step] : next[at])
                if (d + step < dist[to]) {
                    dist[to] = d + step;
                    came[to] = at;
                    open.push({dist[to], to});
                }
        }
    }
};
}  // namespace

std::vector<Vec3> AutoplayDriver::routeOver(const AutoplayScreen& screen, Vec3 from, Vec3 goal) {
    const RoadGraph roads(screen);
    Vec3 join, leave;
    const int first = roads.nearestSegment(from, join);
    const int last = roads.nearestSegment(goal, leave);
    if (first < 0 || last < 0) return {from, goal};
    std::vector<Vec3> route{from};
    if (first != last) {
        std::vector<float> dist;
        std::vector<int> came;
        roads.distances(first, join, dist, came);
        int end = -1;
        float best = std::numeric_limits<float>::max();
        for (int e : {roads.segments[last].first, roads.segments[last].second})
            if (dist[e] + across(roads.points[e], leave) < best) {
                best = dist[e] + across(roads.points[e], leave);
                end = e;
            }
        std::vector<Vec3> between;
        for (int at = end; at >= 0; at = came[at]) between.push_back(roads.points[at]);
        route.insert(route.end(), between.rbegin(), between.rend());
    }
    route.push_back(leave);
    route.push_back(goal);
    // Onto the road at a slant, the way a driver pulls out, rather than square across it.
    const Vec3 onward = route[1];
    const float sideways = across(from, join), toOnward = across(join, onward);
    if (toOnward > 0) join = join + flat(onward - join) * (std::min(2 * sideways, toOnward) / toOnward);
    route.insert(route.begin() + 1, join);
    return route;
}

void AutoplayDriver::reset() {
    route_.clear();
    reversingSince_ = stalledSince_ = -1;
}

float AutoplayDriver::speedForBendsAhead(const CarController& car, size_t leg, float along) const {
    float fastest = car.maxSpeed, reached = 0;
    for (size_t i = 0; i + 1 < route_.size(); ++i) {
        const Vec3 in = route_[i + 1] - route_[i];
        reached += across(route_[i], route_[i + 1]);
        if (i < leg || i + 2 >= route_.size()) continue;
        const Vec3 out = route_[i + 2] - route_[i + 1];
        if (flat(in).length() < kShortLeg || flat(out).length() < kShortLeg) continue;
        const float bend = bendSpeed(degreesBetween(in, out), car.maxSpeed);
        fastest = std::min(fastest, std::sqrt(bend * bend + 2 * kBraking * std::max(0.0f, reached - along)));
    }
    return fastest;
}

bool AutoplayDriver::reverse(AutoplayHands& hands, const CarController& car, float angle, double now) {
    if (reversingSince_ < 0) return false;
    const double backed = now - reversingSince_;
    if ((backed >= kLeastReverse && std::abs(angle) < kTurnedRound) || backed >= kMostReverse ||
        (backed >= kLeastReverse && blocked(car, true))) {
        reversingSince_ = -1;
        stalledSince_ = -1;
        return false;
    }
    // Backing up, the wheels turned away from the goal swing the nose towards it.
    std::set<Action> keys = {Action::Brake};
    if (std::abs(angle) > kDeadAngle) keys.insert(angle > 0 ? Action::SteerLeft : Action::SteerRight);
    hands.hold(car.forwardSpeed > kStill && backed < 0.1 ? std::set<Action>{Action::Brake} : keys);
    return true;
}

bool AutoplayDriver::stop(AutoplayHands& hands, const CarController& car) {
    if (car.forwardSpeed > kStill) {
        hands.hold({Action::Brake});
        return false;
    }
    if (car.forwardSpeed < -kStill) {
        hands.hold({Action::Accelerate});
        return false;
    }
    hands.hold({});
    return true;
}

bool AutoplayDriver::drive(const AutoplayScreen& screen, AutoplayHands& hands, const CarController& car, Vec3 goal, float near,
                           float rollOn, double now) {
    const SceneObject& body = car.gameObject();
    const Vec3 at = body.position();
    const float left = across(at, goal);
    if (left <= near) return stop(hands, car);
    if (route_.empty() || across(goal, routeGoal_) > kNewGoal) {
        route_ = routeOver(screen, at, goal);
        routeGoal_ = goal;
    }
    // Where the car is along the route (how far from its start, on which leg), and the point a
    // little way ahead of it.
    float bestDistance = std::numeric_limits<float>::max(), along = 0, travelled = 0;
    size_t leg = 0;
    for (size_t i = 0; i + 1 < route_.size(); ++i) {
        float t;
        const Vec3 q = onSegment(at, route_[i], route_[i + 1], t);
        const float length = across(route_[i], route_[i + 1]);
        if (const float d = across(at, q); d < bestDistance) {
            bestDistance = d;
            along = travelled + t * length;
            leg = i;
        }
        travelled += length;
    }
    const float speed = car.forwardSpeed;
    const float lookAhead = std::clamp(4 + 0.8f * std::abs(speed), 5.0f, 14.0f);
    float target = along + lookAhead, walked = 0;
    Vec3 ahead = route_.back();
    for (size_t i = 0; i + 1 < route_.size(); ++i) {
        const float length = across(route_[i], route_[i + 1]);
        if (walked + length >= target) {
            const float t = length > 0 ? (target - walked) / length : 0;
            ahead = route_[i] + (route_[i + 1] - route_[i]) * t;
            break;
        }
        walked += length;
    }
    const float toEnd = std::max(0.0f, travelled - along) + bestDistance;
    const Vec3 forward = flat(body.forward()).normalized();
    const Vec3 right = cross(Vec3::up(), forward);
    const Vec3 toAhead = flat(ahead - at);
    const float angle = std::atan2(dot(toAhead, right), dot(toAhead, forward)) * 180 / std::numbers::pi_v<float>;

    if (reverse(hands, car, angle, now)) return false;
    if (std::abs(angle) > kBehind && speed < kBendSpeed) reversingSince_ = now;
    if (reverse(hands, car, angle, now)) return false;

    float wanted = std::abs(angle) > kOffCourse ? kBendSpeed : car.maxSpeed;
    wanted = std::min(wanted, speedForBendsAhead(car, leg, along));
    const float stopWithin = rollOn > 0 ? toEnd + rollOn : toEnd - near;
    wanted = std::min(wanted, std::sqrt(2 * kBraking * std::max(0.0f, stopWithin)));
    std::set<Action> keys;
    const bool accelerating = speed < wanted - 0.3f;
    if (accelerating) keys = {Action::Accelerate};
    else if (speed > wanted + 1 && speed > kStill) keys = {Action::Brake};
    // The wheels are turned to the angle that curves the car through the point ahead (pure
    // pursuit), a key held while they are short of it; let go, they come back to the middle.
    const float wanting = std::atan2(2 * wheelbaseOf(car) * std::sin(angle * std::numbers::pi_v<float> / 180),
                                     std::max(toAhead.length(), 1.0f)) * 180 / std::numbers::pi_v<float>;
    const float wheels = car.command().steerDegrees;
    if (wheels < wanting - kSteerSlack) keys.insert(Action::SteerRight);
    else if (wheels > wanting + kSteerSlack) keys.insert(Action::SteerLeft);
    // Pushing and getting nowhere: when something is in the way, back off it.
    if (accelerating && std::abs(speed) < 0.3f) {
        if (stalledSince_ < 0) stalledSince_ = now;
        if (now - stalledSince_ >= kStalled && blocked(car, false)) reversingSince_ = now;
    } else {
        stalledSince_ = -1;
    }
    hands.hold(keys);
    return false;
}
