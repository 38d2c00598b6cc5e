#include "minigames/TwoArrays.h"

void TwoArrays::describe(Describe<TwoArrays>& d) { d.field("array1", &TwoArrays::array1).field("array2", &TwoArrays::array2); }

void TwoArrays::onCreate() {
    const std::string fill = array1.empty() ? std::string() : array1.back();
    array1.resize(array2.size(), fill);
}
