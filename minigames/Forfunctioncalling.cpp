/*
 * Each call searches by tag afresh and overwrites chek, even with an empty result, so a call
 * without a match hides nothing.
 */
#include "minigames/Forfunctioncalling.h"

void Forfunctioncalling::describe(Describe<Forfunctioncalling>& d) {
    d.internal("chek", &Forfunctioncalling::chek, "the checkpoint it hid last; empty when it found none")
        .op("setActivechek", &Forfunctioncalling::setActivechek, "hides the active checkpoint (the object tagged CP)");
}

void Forfunctioncalling::setActivechek() {
    chek = FindWithTag("CP");
    if (chek) chek->SetActive(false);
}
