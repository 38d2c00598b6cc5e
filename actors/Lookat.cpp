#include "actors/Lookat.h"

void Lookat::describe(Describe<Lookat>& d) {
    d.field("head", &Lookat::head).field("destroytime", &Lookat::destroytime).op("dest", &Lookat::dest);
}

void Lookat::start() { Invoke("dest", static_cast<float>(destroytime)); }

void Lookat::dest() { Remove(&gameObject()); }
