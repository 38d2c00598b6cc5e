/*
 * Evens out two text lists by length: with two entries against four, the last one is appended
 * twice.
 */
#include "minigames/TwoArrays.h"

void TwoArrays::describe(Describe<TwoArrays>& d) {
    d.field("array1", &TwoArrays::array1, "brought to the length of array2 when its object first wakes")
        .field("array2", &TwoArrays::array2, "gives array1 its length");
}

void TwoArrays::onCreate() {
    // back() needs a non-empty vector, hence the check first.
    const std::string fill = array1.empty() ? std::string() : array1.back();
    array1.resize(array2.size(), fill);
}
