/*
 * Answers questions about the level's objectives by index. The getters and setObjective all go
 * through at(), which turns an index into a record or null, so the range rule lives in one place.
 * On null the getters log a line and return an empty value, while setObjective logs an error and
 * changes nothing. The list never grows or shrinks here.
 */
#include "level/ObjectiveManager.h"

namespace {
const char* const kNotFound = "No Objective Found";
}

void ObjectiveManager::Objectives::describe(RecordTable<Objectives>& t) {
    t.field("ObjectiveName", &Objectives::ObjectiveName, "the name a completion report must match exactly")
        .field("ObjectiveDescription", &Objectives::ObjectiveDescription, "the sentence the HUD's objective list shows")
        .field("ObjectiveTime", &Objectives::ObjectiveTime, "countdown budget in seconds; 0 or less for none")
        .field("ObjectiveStatus", &Objectives::ObjectiveStatus, "kept from the scene data; nothing reads it");
}

void ObjectiveManager::describe(Describe<ObjectiveManager>& d) {
    d.field("objectives", &ObjectiveManager::objectives, "the level's objectives, in the order they are done")
        .op("getObjectiveName", &ObjectiveManager::getObjectiveName, "the name at this index; past the end a log line; as a binding it changes nothing")
        .op("getObjectiveDescription", &ObjectiveManager::getObjectiveDescription, "the description at this index; as a binding it changes nothing")
        .op("getObjectiveTime", &ObjectiveManager::getObjectiveTime, "the time budget at this index; as a binding it changes nothing")
        .op("getObjectivesCount", &ObjectiveManager::getObjectivesCount, "the number of objectives; as a binding it changes nothing");
}

// A negative index names no record either: it takes the same fallback as one past the end.
const ObjectiveManager::Objectives* ObjectiveManager::at(int i) const {
    // With three objectives, 0 to 2 pass while 3 and -1 give null; an empty list gives null for
    // any index.
    if (i < 0 || static_cast<size_t>(i) >= objectives.size()) return nullptr;
    // The pointer leads into the vector, so it holds only while the list is not resized. The
    // callers use it at once and keep no copy.
    return &objectives[static_cast<size_t>(i)];
}

std::string ObjectiveManager::getObjectiveName(int ObjectiveValue) {
    if (const Objectives* o = at(ObjectiveValue)) return o->ObjectiveName;
    Log(kNotFound);
    return {};
}

std::string ObjectiveManager::getObjectiveDescription(int ObjectiveValue) {
    if (const Objectives* o = at(ObjectiveValue)) return o->ObjectiveDescription;
    Log(kNotFound);
    return {};
}

float ObjectiveManager::getObjectiveTime(int ObjectiveValue) {
    const Objectives* o = at(ObjectiveValue);
    // A stored time of 0 or -5 takes the same path as a bad index, so the log line alone does not
    // prove that the index was wrong, and no negative budget reaches the caller.
    if (o && o->ObjectiveTime > 0) return o->ObjectiveTime;
    Log(kNotFound);
    return 0;
}

void ObjectiveManager::setObjective(int ObjectiveValue, const std::string& Name, const std::string& Descrition, float time) {
    if (!at(ObjectiveValue)) {
        LogError("ObjectiveManager on " + gameObject().path() + ": setObjective " + std::to_string(ObjectiveValue) +
                 " is outside the " + std::to_string(objectives.size()) + " objectives");
        return;
    }
    // at() hands out a const record, so the element is indexed again for writing; the test above
    // has already proved the index. ObjectiveStatus keeps its value.
    Objectives& o = objectives[static_cast<size_t>(ObjectiveValue)];
    o.ObjectiveName = Name;
    o.ObjectiveDescription = Descrition;
    o.ObjectiveTime = time;
}

int ObjectiveManager::getObjectivesCount() { return static_cast<int>(objectives.size()); }
