/*
 * Registers two text lists as scene fields; the component adds no behaviour.
 */
#include "minigames/TwoArrays.h"

void TwoArrays::describe(Describe<TwoArrays>& d) {
    d.field("array1", &TwoArrays::array1, "a designer's list, kept as the scene gives it")
        .field("array2", &TwoArrays::array2, "a second list, kept as the scene gives it");
}
