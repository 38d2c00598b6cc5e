#pragma once
// A level designer's pair of lists. When its object first wakes, `array1` is brought to the
// length of `array2`: existing entries stay, new places repeat the last entry (an empty text
// when there is none), extra entries go. Nothing in play reads either list.
#include <string>
#include <vector>

#include "platform/Platform.h"

class TwoArrays : public Component {
    BUSY_COMPONENT(TwoArrays)
public:
    std::vector<std::string> array1;
    std::vector<std::string> array2;

    void onCreate() override;
};
