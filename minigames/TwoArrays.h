#pragma once
// A level designer's pair of lists of texts, kept in the scene as written: nothing in play
// reads or changes them.
#include <string>
#include <vector>

#include "platform/Platform.h"

class TwoArrays : public Component {
    BUSY_COMPONENT(TwoArrays)
public:
    std::vector<std::string> array1;
    std::vector<std::string> array2;
};
