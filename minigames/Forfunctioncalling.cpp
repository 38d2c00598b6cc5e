#include "minigames/Forfunctioncalling.h"

void Forfunctioncalling::describe(Describe<Forfunctioncalling>& d) {
    d.field("chek", &Forfunctioncalling::chek).op("setActivechek", &Forfunctioncalling::setActivechek);
}

void Forfunctioncalling::setActivechek() {
    chek = FindWithTag("CP");
    if (chek) chek->SetActive(false);
}
