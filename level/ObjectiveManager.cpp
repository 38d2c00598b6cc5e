#include "level/ObjectiveManager.h"

namespace {
const char* const kNotFound = "No Objective Found";
}

void ObjectiveManager::Objectives::describe(RecordTable<Objectives>& t) {
    t.field("ObjectiveName", &Objectives::ObjectiveName)
        .field("ObjectiveDescription", &Objectives::ObjectiveDescription)
        .field("ObjectiveTime", &Objectives::ObjectiveTime)
        .field("ObjectiveStatus", &Objectives::ObjectiveStatus);
}

void ObjectiveManager::describe(Describe<ObjectiveManager>& d) {
    d.field("objectives", &ObjectiveManager::objectives)
        .op("getObjectiveName", &ObjectiveManager::getObjectiveName)
        .op("getObjectiveDescription", &ObjectiveManager::getObjectiveDescription)
        .op("getObjectiveTime", &ObjectiveManager::getObjectiveTime)
        .op("getObjectivesCount", &ObjectiveManager::getObjectivesCount);
}

// A negative index names no record either: it takes the same fallback as one past the end.
const ObjectiveManager::Objectives* ObjectiveManager::at(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= objectives.size()) return nullptr;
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
    Objectives& o = objectives[static_cast<size_t>(ObjectiveValue)];
    o.ObjectiveName = Name;
    o.ObjectiveDescription = Descrition;
    o.ObjectiveTime = time;
}

int ObjectiveManager::getObjectivesCount() { return static_cast<int>(objectives.size()); }
