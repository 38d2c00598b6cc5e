/*
 * Connects a component to the current run: enabling goes to the lifecycle, sequences and delayed
 * calls go to the scheduler. The component passes itself along as the owner of what it starts. It
 * also builds the message for a reference that refers to nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

const std::string& Component::typeName() const { return typeInfo().name; }

void Component::setEnabled(bool on) {
    // Setting the same value again must not reach the lifecycle, which is told only of real
    // changes.
    if (enabled_ == on) return;
    enabled_ = on;
    // A component not yet on an object only stores the flag.
    if (object_) Run::current().lifecycle().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(TimedSequence seq) {
    return Run::current().scheduler().startSequence(*this, std::move(seq));
}
void Component::StopSequence(const SequenceHandle& h) { Run::current().scheduler().stopSequence(h); }
void Component::Invoke(const std::string& op, float seconds) {
    // A single call is the repeating form with period 0 and the repeat flag off.
    Run::current().scheduler().invoke(*this, op, seconds, 0, false);
}
void Component::InvokeRepeating(const std::string& op, float first, float period) {
    Run::current().scheduler().invoke(*this, op, first, period, true);
}

bool SequenceHandle::running() const {
    // A handle may be asked when there is no run; it then reads as not running.
    Run* r = Run::currentOrNull();
    return r && r->scheduler().sequenceRunning(*this);
}

namespace seqdetail {
void suspendTimed(TimedSequence::Handle h, double s) { Run::current().scheduler().suspendTimed(h, s); }
void suspendNextFrame(TimedSequence::Handle h) { Run::current().scheduler().suspendNextFrame(h); }
void suspendEndOfFrame(TimedSequence::Handle h) { Run::current().scheduler().suspendEndOfFrame(h); }
}  // namespace seqdetail

namespace refdetail {
void throwMissing(const Component* owner, const char* field) {
    // Without an owner there is no type, field or path to name, so the message stays general.
    if (!owner) throw MissingReference("a reference refers to nothing");
    throw MissingReference(owner->typeName() + "." + (field ? field : "?") + " on " +
                           (owner->object_ ? owner->object_->path() : std::string("?")) +
                           " refers to nothing");
}
}  // namespace refdetail
