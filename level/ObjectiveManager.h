#pragma once
// The level's ordered objectives as the scene gives them. The level manager walks them from
// index 0 upward and never changes them.
#include <string>
#include <vector>

#include "platform/Platform.h"

class ObjectiveManager : public Component {
    BUSY_COMPONENT(ObjectiveManager)
public:
    struct Objectives {
        static constexpr const char* kTypeName = "Objectives";
        std::string ObjectiveName;         // what completion reports must match exactly
        std::string ObjectiveDescription;  // the sentence in the HUD's objective dropdown
        float ObjectiveTime = 0;           // countdown budget in seconds; 0 or less: none
        bool ObjectiveStatus = false;      // kept from the scene data, read by nothing
        static void describe(RecordTable<Objectives>& t);
    };

    // Past the end of the list (or without a positive time) these log "No Objective Found"
    // and return the empty text or 0.
    std::string getObjectiveName(int ObjectiveValue);
    std::string getObjectiveDescription(int ObjectiveValue);
    float getObjectiveTime(int ObjectiveValue);
    void setObjective(int ObjectiveValue, const std::string& Name, const std::string& Descrition, float time);
    int getObjectivesCount();

private:
    const Objectives* at(int i) const;
    std::vector<Objectives> objectives;
};
