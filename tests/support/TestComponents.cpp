#include "tests/support/TestComponents.h"

#include "tests/support/ServicesProbe.h"
#include "tests/support/TriggerProbe.h"

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label)
        .field("logUpdates", &Probe::logUpdates)
        .field("wait", &Probe::wait)
        .field("count", &Probe::count)
        .field("mood", &Probe::mood)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("others", &Probe::others)
        .field("pairs", &Probe::pairs)
        .field("spawn", &Probe::spawn)
        .field("spawnOnRemove", &Probe::spawnOnRemove)
        .field("logPosition", &Probe::logPosition)
        .field("watchKey", &Probe::watchKey);
    d.op("Say", &Probe::Say)
        .op("ActivateOther", &Probe::ActivateOther)
        .op("ActivateOtherAndSay", &Probe::ActivateOtherAndSay)
        .op("DeactivateOther", &Probe::DeactivateOther)
        .op("RemoveOther", &Probe::RemoveOther)
        .op("RemoveSelf", &Probe::RemoveSelf)
        .op("StartSteps", &Probe::StartSteps)
        .op("StopSteps", &Probe::StopSteps)
        .op("Steps", &Probe::Steps)
        .op("CallLater", &Probe::CallLater)
        .op("InvokeLater", &Probe::InvokeLater)
        .op("Repeat", &Probe::Repeat)
        .op("CallMissing", &Probe::CallMissing)
        .op("Tick", &Probe::Tick)
        .op("UseOther", &Probe::UseOther)
        .op("UsePeer", &Probe::UsePeer)
        .op("RequestScene", &Probe::RequestScene)
        .op("LoadInBackground", &Probe::LoadInBackground)
        .op("Roll", &Probe::Roll)
        .op("SetTimeScale", &Probe::SetTimeScale)
        .op("LogChildIndex", &Probe::LogChildIndex)
        .op("TickThenRemove", &Probe::TickThenRemove)
        .op("Spawn", &Probe::Spawn)
        .op("Count", &Probe::Count);
}

void Probe::say(const std::string& what) { Log(label + " " + what); }

void Probe::onCreate() { say(logPosition ? "created at " + toText(gameObject().position()) : "created"); }

void Probe::update() {
    if (logUpdates) say("update");
    if (watchKey.empty()) return;
    if (auto k = keyFromName(watchKey)) {
        if (Input::GetKeyDown(*k)) say("key down " + watchKey);
        if (Input::GetKeyUp(*k)) say("key up " + watchKey);
    }
}

void Probe::onRemove() {
    say("removed");
    if (spawnOnRemove) Instantiate(spawn, offset, Quat{});
}

void Probe::ActivateOtherAndSay() {
    say("activates " + other->name());
    other->SetActive(true);
    say("activated " + other->name());
}

void Probe::LoadInBackground(std::string name) { Scenes::LoadInBackground(name); }
void Probe::Roll() { say("rolled " + std::to_string(Random::Range(0, 1000000))); }
void Probe::Say(std::string text) { Log(label + ": " + text); }
void Probe::Tick() { say("tick"); }
void Probe::RequestScene(std::string name) { Scenes::Load(name); }
void Probe::SetTimeScale(float s) { Time::setTimeScale(s); }

TimedSequence Probe::Steps() {
    say("step 1");
    co_await Wait(wait);
    say("step 2");
    co_await NextFrame{};
    say("step 3");
    co_await EndOfFrame{};
    say("step 4");
}

void Probe::LogChildIndex() {
    SceneObject* o = other.get();
    Log(label + " child index " + (o ? std::to_string(o->siblingIndex()) : std::string("none")));
}

void Probe::Spawn() {
    SceneObject* o = Instantiate(spawn, offset, Quat{}, &gameObject());
    if (o) Log(label + " spawned " + o->path());
}

const ComponentRegistry& testComponentTypes() {
    static const ComponentRegistry types{&typeInfoOf<Probe>(), &typeInfoOf<ServicesProbe>(), &typeInfoOf<TriggerProbe>()};
    return types;
}
