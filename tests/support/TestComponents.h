#pragma once
// Test components (not game components): they log what the engine does to them, so tests and
// playtests can check lifecycle, sequences, delayed calls, removal and scene-load rules.
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "platform/Platform.h"

enum class ProbeMood { calm, busy, sleepy };
BUSY_ENUM(ProbeMood, "calm", "busy", "sleepy");

struct ProbePair {
    static constexpr const char* kTypeName = "ProbePair";
    Ref<SceneObject> gameObject;
    bool state = false;
    static void describe(RecordTable<ProbePair>& t) {
        t.field("gameObject", &ProbePair::gameObject, "an object").field("state", &ProbePair::state, "a flag");
    }
};

class Probe : public Component {
    BUSY_COMPONENT(Probe)
public:
    std::string label;
    bool logUpdates = false;
    float wait = 1;
    int count = 0;
    ProbeMood mood = ProbeMood::calm;
    Vec3 offset{};
    Color tint{};
    Ref<SceneObject> other;
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> others;
    std::vector<ProbePair> pairs;
    Template spawn;
    bool spawnOnRemove = false;  // instantiates `spawn` at the root from onRemove
    bool logPosition = false;    // creation logs the world position
    std::string watchKey;        // logs this key going down and up
    SequenceHandle running;

    void onCreate() override;
    void onEnable() override { say("enabled"); }
    void onDisable() override { say("disabled"); }
    void start() override { say("start"); }
    void update() override;
    void lateUpdate() override { if (logUpdates) say("late"); }
    void onRemove() override;

    void Say(std::string text);
    void ActivateOther() { other->SetActive(true); }
    void ActivateOtherAndSay();
    void DeactivateOther() { other->SetActive(false); }
    void RemoveOther() { Remove(other.get()); }
    void RemoveSelf() { Remove(&gameObject()); }
    void StartSteps() { running = StartSequence(Steps()); }
    void StopSteps() { StopSequence(running); }
    TimedSequence Steps();
    void CallLater() { Invoke("Tick", wait); }
    void InvokeLater(std::string operation) { Invoke(operation, wait); }
    void Repeat() { InvokeRepeating("Tick", wait, wait); }
    void CallMissing() { Invoke("NoSuchOperation", 0); }
    void Tick();
    void UseOther() { Log(label + " sees " + other->name()); }
    void UsePeer() { Log(label + " peer " + peer->label); }
    void RequestScene(std::string name);
    void LoadInBackground(std::string name);
    void Roll();
    void SetTimeScale(float s);
    void LogChildIndex();
    void TickThenRemove() { Invoke("Tick", 0); Remove(&gameObject()); }
    void Spawn();
    void Count() { ++count; }

private:
    void say(const std::string& what);
};

// Every test component type, for the test runner and the unit tests.
const ComponentRegistry& testComponentTypes();
