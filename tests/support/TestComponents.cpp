/*
 * Implements the probe whose log lines show tests in what order the engine runs callbacks,
 * sequences, delayed calls and removals, and builds the registry of test component types. describe
 * ties names to members, and scene data, calls by name and the probe's own delayed calls depend on
 * those names. Lines written through say start with label and a space, and tests compare whole
 * lines, so the wording is part of what they check.
 */
#include "tests/support/TestComponents.h"

#include "tests/support/ServicesProbe.h"
#include "tests/support/TriggerProbe.h"

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"

void Probe::describe(Describe<Probe>& d) {
    d.field("label", &Probe::label, "starts each of its log lines")
        .field("logUpdates", &Probe::logUpdates, "logs its per-frame and late calls")
        .field("wait", &Probe::wait, "seconds of its waits and delayed calls")
        .field("count", &Probe::count, "a number that Count raises")
        .field("mood", &Probe::mood, "an enumeration, by name or number")
        .field("offset", &Probe::offset, "where Spawn puts its copy")
        .field("tint", &Probe::tint, "a colour")
        .field("other", &Probe::other, "the object its operations act on")
        .field("peer", &Probe::peer, "another probe")
        .field("others", &Probe::others, "a list of objects")
        .field("pairs", &Probe::pairs, "a list of records")
        .field("spawn", &Probe::spawn, "the template Spawn copies")
        .field("spawnOnRemove", &Probe::spawnOnRemove, "copies spawn at the root from its removal")
        .field("logPosition", &Probe::logPosition, "its creation line gives the world position")
        .field("watchKey", &Probe::watchKey, "logs this key going down and up");
    // "Tick" must keep this exact name, because CallLater, Repeat and TickThenRemove ask for it as
    // text. "NoSuchOperation" must stay out of the list, since CallMissing exists to request an
    // operation that cannot be found.
    d.op("Say", &Probe::Say, "logs this text")
        .op("ActivateOther", &Probe::ActivateOther, "activates other")
        .op("ActivateOtherAndSay", &Probe::ActivateOtherAndSay, "activates other, then logs")
        .op("DeactivateOther", &Probe::DeactivateOther, "deactivates other")
        .op("RemoveOther", &Probe::RemoveOther, "removes other")
        .op("RemoveSelf", &Probe::RemoveSelf, "removes its own object")
        .op("StartSteps", &Probe::StartSteps, "starts Steps and keeps its handle")
        .op("StopSteps", &Probe::StopSteps, "stops the sequence StartSteps started")
        .op("Steps", &Probe::Steps, "a sequence of logged steps with waits")
        .op("CallLater", &Probe::CallLater, "calls Tick after wait seconds")
        .op("InvokeLater", &Probe::InvokeLater, "calls this operation after wait seconds")
        .op("Repeat", &Probe::Repeat, "calls Tick every wait seconds")
        .op("CallMissing", &Probe::CallMissing, "asks for a delayed call of an operation it lacks")
        .op("Tick", &Probe::Tick, "logs a tick")
        .op("UseOther", &Probe::UseOther, "logs the name of other")
        .op("UsePeer", &Probe::UsePeer, "logs the label of peer")
        .op("RequestScene", &Probe::RequestScene, "asks for this scene")
        .op("LoadInBackground", &Probe::LoadInBackground, "loads this scene in the background")
        .op("Roll", &Probe::Roll, "logs a random number")
        .op("SetTimeScale", &Probe::SetTimeScale, "sets the time scale")
        .op("LogChildIndex", &Probe::LogChildIndex, "logs its object's place among its siblings")
        .op("TickThenRemove", &Probe::TickThenRemove, "asks for a zero-delay Tick, then removes itself")
        .op("Spawn", &Probe::Spawn, "copies spawn under its object at offset")
        .op("Count", &Probe::Count, "raises count by one");
}

void Probe::say(const std::string& what) { Log(label + " " + what); }

void Probe::onCreate() { say(logPosition ? "created at " + toText(gameObject().position()) : "created"); }

void Probe::update() {
    if (logUpdates) say("update");
    // A probe without a watchKey stops here, after its update line. A name that keyFromName does
    // not recognise gives no key, and nothing is logged for it.
    if (watchKey.empty()) return;
    if (auto k = keyFromName(watchKey)) {
        // The two checks are independent, so a key reported both down and up in one frame logs
        // both lines, down first.
        if (Input::GetKeyDown(*k)) say("key down " + watchKey);
        if (Input::GetKeyUp(*k)) say("key up " + watchKey);
    }
}

void Probe::onRemove() {
    say("removed");
    // Creates an object from inside the removal callback. No parent is passed, so the copy goes to
    // the root and not under the object being removed. "removed" is logged first, so any lines the
    // copy causes come after it.
    if (spawnOnRemove) Instantiate(spawn, offset, Quat{});
}

void Probe::ActivateOtherAndSay() {
    // The two lines bracket SetActive: whatever the activation logs at once lands between them,
    // and whatever is deferred comes after "activated". Moving either line would lose that
    // evidence.
    say("activates " + other->name());
    other->SetActive(true);
    say("activated " + other->name());
}

void Probe::LoadInBackground(std::string name) { Scenes::LoadInBackground(name); }
void Probe::Roll() { say("rolled " + std::to_string(Random::Range(0, 1000000))); }
// Bypasses say to put a colon after the label: with label "a" and text "hi" this logs "a: hi",
// where say would give "a hi".
void Probe::Say(std::string text) { Log(label + ": " + text); }
void Probe::Tick() { say("tick"); }
void Probe::RequestScene(std::string name) { Scenes::Load(name); }
void Probe::SetTimeScale(float s) { Time::setTimeScale(s); }

// Each co_await suspends the sequence: step 2 follows after wait seconds, step 3 in the next frame
// and step 4 at the end of a frame. StartSteps stores the handle in running, which is what
// StopSteps uses; calling Steps by its own name leaves running unchanged, so StopSteps does not
// reach that sequence.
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
    // Passing this probe's object makes it the parent of the copy, unlike the copy made in
    // onRemove. When Instantiate returns null, nothing is logged.
    SceneObject* o = Instantiate(spawn, offset, Quat{}, &gameObject());
    if (o) Log(label + " spawned " + o->path());
}

const ComponentRegistry& testComponentTypes() {
    // Built on the first call and kept until the program ends, so the pointer that TestGame and
    // the playtest runner hand to the game stays valid. A new test component must be added here
    // before scenes can name it.
    static const ComponentRegistry types{&typeInfoOf<Probe>(), &typeInfoOf<ServicesProbe>(), &typeInfoOf<TriggerProbe>()};
    return types;
}
