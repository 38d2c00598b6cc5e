#include "platform/core/Component.h"

#include "platform/core/Reflect.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

const std::string& Component::typeName() const { return typeInfo().name; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) Run::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

SequenceHandle Component::StartSequence(TimedSequence seq) { return Run::current().startSequence(*this, std::move(seq)); }
void Component::StopSequence(const SequenceHandle& h) { Run::current().stopSequence(h); }
void Component::Invoke(const std::string& op, float seconds) { Run::current().invoke(*this, op, seconds, 0, false); }
void Component::InvokeRepeating(const std::string& op, float first, float period) {
    Run::current().invoke(*this, op, first, period, true);
}

bool SequenceHandle::running() const {
    Run* r = Run::currentOrNull();
    return r && r->sequenceRunning(*this);
}

namespace seqdetail {
void suspendTimed(TimedSequence::Handle h, double s) { Run::current().suspendTimed(h, s); }
void suspendNextFrame(TimedSequence::Handle h) { Run::current().suspendNextFrame(h); }
void suspendEndOfFrame(TimedSequence::Handle h) { Run::current().suspendEndOfFrame(h); }
}  // namespace seqdetail

namespace refdetail {
void throwMissing(const Component* owner, const char* field) {
    if (!owner) throw MissingReference("a reference refers to nothing");
    throw MissingReference(owner->typeName() + "." + (field ? field : "?") + " on " +
                           (&owner->gameObject() ? owner->gameObject().path() : std::string("?")) +
                           " refers to nothing");
}
}  // namespace refdetail
