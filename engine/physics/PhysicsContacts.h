#pragma once
// Which colliders touch, step by step, and the callbacks that follow. Each step's contacts are
// compared with the last step's: a new pair enters, a pair still there stays (triggers), a pair
// gone exits. A collider that leaves between steps ends its contacts at once; their exits are
// told at the next step, before that step's news, unless either side has been removed by then.
//
// Both objects of a pair are told, each component that has the callback and has had its first
// run and is active and enabled, with the other collider. The calls go in scene order of the
// receiving components, then by pair (the two colliders' scene order), each one guarded.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

class Collider;
class Component;

enum class ContactKind : uint8_t { Collision, Trigger };
enum class ContactEvent : uint8_t { Enter, Stay, Exit };

struct ContactPair {
    uint64_t lo = 0, hi = 0;  // order keys of the two colliders, lo < hi
    Collider* a = nullptr;    // the collider of key lo
    Collider* b = nullptr;
    ContactKind kind = ContactKind::Trigger;
    bool operator<(const ContactPair& o) const {
        if (lo != o.lo) return lo < o.lo;
        if (hi != o.hi) return hi < o.hi;
        return kind < o.kind;
    }
    bool sameAs(const ContactPair& o) const { return lo == o.lo && hi == o.hi && kind == o.kind; }
    bool involves(const Collider& c) const { return a == &c || b == &c; }
};

ContactPair makeContactPair(Collider& x, Collider& y, ContactKind kind);

class PhysicsContacts {
public:
    // Takes this step's contacts (any order; `now` is consumed) and makes the calls.
    void report(std::vector<ContactPair>& now);
    // The collider stops taking part: its contacts end, told at the next report or not at all.
    void endContactsOf(const Collider& c, bool withExits);
    void clear();

    bool touching(const Collider& x, const Collider& y) const;
    size_t count() const { return current_.size(); }
    const std::vector<ContactPair>& current() const { return current_; }
    // Sees every event of a report, in pair order, before the calls are made.
    std::function<void(ContactEvent, const ContactPair&)> observer;

private:
    struct PendingExit {
        ContactPair pair;
        LifeHandle a, b;
    };
    // Plain pointers: removals wait for the end of the frame, so nothing a call does frees a
    // receiver or a collider before the report is over.
    struct Call {
        uint64_t receiverKey;
        ContactPair pair;
        uint8_t phase;  // exits of colliders that left go first
        ContactEvent event;
        Component* receiver;
        Collider* other;
    };
    void add(ContactEvent e, const ContactPair& p, uint8_t phase);
    void addSide(ContactEvent e, const ContactPair& p, uint8_t phase, Collider& self, Collider& other);

    std::vector<ContactPair> current_;  // sorted
    std::vector<PendingExit> pendingExits_;
    std::vector<Call> calls_;
};
