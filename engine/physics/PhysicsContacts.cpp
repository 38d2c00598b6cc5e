/*
 * Turns a step's contact pairs into callbacks. Report merges the sorted new list with the one kept
 * from the step before, and each difference goes through add and addSide, which queue a call for
 * every component listening on either side. The queue is then sorted and run, with each receiver
 * checked again just before its call. Pairs ended between steps by endContactsOf wait in a
 * separate list that the next report tells first.
 */
#include "engine/physics/PhysicsContacts.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/run/Run.h"

namespace {
// A lasting collision maps to 0, a mask that matches no component.
unsigned hookFor(ContactKind kind, ContactEvent event) {
    if (kind == ContactKind::Trigger)
        return event == ContactEvent::Enter ? kHookTriggerEnter : event == ContactEvent::Stay ? kHookTriggerStay : kHookTriggerExit;
    return event == ContactEvent::Enter ? kHookCollisionEnter : event == ContactEvent::Exit ? kHookCollisionExit : 0u;
}

bool going(const ContactPair& p) { return p.a->gameObject().removalPending() || p.b->gameObject().removalPending(); }

bool mayReceive(const Component& c) {
    const SceneObject& o = c.gameObject();
    return c.started() && c.enabled() && o.activeInHierarchy() && !o.removalPending();
}
}  // namespace

// Ordering by key makes the pair the same whichever way round the colliders come: keys 9 and 4
// give lo 4 and hi 9 in both cases.
ContactPair makeContactPair(Collider& x, Collider& y, ContactKind kind) {
    ContactPair p;
    bool xFirst = x.orderKey() < y.orderKey();
    p.a = xFirst ? &x : &y;
    p.b = xFirst ? &y : &x;
    p.lo = p.a->orderKey();
    p.hi = p.b->orderKey();
    p.kind = kind;
    return p;
}

void PhysicsContacts::report(std::vector<ContactPair>& now) {
    if (!std::is_sorted(now.begin(), now.end())) std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](auto& x, auto& y) { return x.sameAs(y); }), now.end());

    calls_.clear();
    // The life handles must be tested before going(), which follows the pair's raw pointers.
    for (auto& e : pendingExits_)
        if (e.a.alive() && e.b.alive() && !going(e.pair)) add(ContactEvent::Exit, e.pair, 0);
    pendingExits_.clear();

    // A collider whose object is being removed meets nothing more, and its contacts end unheard.
    size_t i = 0, j = 0, kept = 0;
    // Both lists are sorted, so one pass pairs them up. With triggers (1,2) and (3,4) before and
    // (1,2) and (5,6) now, it adds a stay for (1,2), an exit for (3,4) and an enter for (5,6).
    while (i < current_.size() || j < now.size()) {
        if (j == now.size() || (i < current_.size() && current_[i] < now[j])) {
            if (!going(current_[i])) add(ContactEvent::Exit, current_[i], 1);
            ++i;
            continue;
        }
        const bool both = i < current_.size() && !(now[j] < current_[i]);
        const ContactPair& p = now[j++];
        if (both) ++i;
        if (going(p)) continue;
        if (!both)
            add(ContactEvent::Enter, p, 1);
        else if (p.kind == ContactKind::Trigger)
            add(ContactEvent::Stay, p, 1);
        // Survivors are packed to the front in place; kept never passes the entry being read, and
        // the order stays sorted for the next merge.
        now[kept++] = p;
    }
    now.resize(kept);
    // Swapped before any call is made, so a callback that asks touching() gets this step's
    // contacts.
    current_.swap(now);
    now.clear();

    std::sort(calls_.begin(), calls_.end(), [](const Call& x, const Call& y) {
        if (x.receiverKey != y.receiverKey) return x.receiverKey < y.receiverKey;
        if (x.pair.lo != y.pair.lo) return x.pair.lo < y.pair.lo;
        if (x.pair.hi != y.pair.hi) return x.pair.hi < y.pair.hi;
        if (x.phase != y.phase) return x.phase < y.phase;
        return x.event > y.event;  // a pair that changed kind exits before it enters
    });
    // Calls may switch objects, colliders and components on and off: each is checked when due.
    Run& run = Run::current();
    for (size_t k = 0; k < calls_.size(); ++k) {
        Call& c = calls_[k];
        if (!mayReceive(*c.receiver)) continue;
        Component* receiver = c.receiver;
        Collider& other = *c.other;
        bool trigger = c.pair.kind == ContactKind::Trigger;
        switch (c.event) {
        case ContactEvent::Enter:
            run.log().guarded([&] { trigger ? receiver->onTriggerEnter(other) : receiver->onCollisionEnter(other); });
            break;
        case ContactEvent::Stay:
            run.log().guarded([&] { receiver->onTriggerStay(other); });
            break;
        case ContactEvent::Exit:
            run.log().guarded([&] { trigger ? receiver->onTriggerExit(other) : receiver->onCollisionExit(other); });
            break;
        }
    }
    calls_.clear();
}

void PhysicsContacts::add(ContactEvent e, const ContactPair& p, uint8_t phase) {
    if (observer) observer(e, p);
    addSide(e, p, phase, *p.a, *p.b);
    addSide(e, p, phase, *p.b, *p.a);
}

void PhysicsContacts::addSide(ContactEvent e, const ContactPair& p, uint8_t phase, Collider& self, Collider& other) {
    unsigned hook = hookFor(p.kind, e);
    for (auto& comp : self.gameObject().components()) {
        // A component switched on by a later callback of the same report gets no call, as it was
        // not queued here.
        if (!(comp->typeInfo().hooks & hook) || !mayReceive(*comp)) continue;
        calls_.push_back({comp->orderKey(), p, phase, e, comp.get(), &other});
    }
}

// With exits, a pair that touches again by the next report gets an exit and then an enter, because
// it is no longer in current_. Without them, exits already waiting for this collider are dropped
// too.
void PhysicsContacts::endContactsOf(const Collider& c, bool withExits) {
    if (!withExits) {
        std::erase_if(pendingExits_, [&](const PendingExit& e) { return e.pair.involves(c); });
    }
    // The stable partition keeps the remaining pairs sorted, as the merge needs, and leaves the
    // ended ones intact at the tail to be copied.
    auto gone = std::stable_partition(current_.begin(), current_.end(), [&](const ContactPair& p) { return !p.involves(c); });
    if (withExits)
        for (auto it = gone; it != current_.end(); ++it)
            pendingExits_.push_back({*it, LifeHandle(it->a->lifeToken()), LifeHandle(it->b->lifeToken())});
    current_.erase(gone, current_.end());
}

void PhysicsContacts::clear() {
    current_.clear();
    pendingExits_.clear();
    calls_.clear();
}

bool PhysicsContacts::touching(const Collider& x, const Collider& y) const {
    // Contacts of either kind count. The address test stops a collider from counting as touching
    // itself, since one pair would satisfy both checks.
    for (auto& p : current_)
        if (p.involves(x) && p.involves(y) && &x != &y) return true;
    return false;
}
