/*
 * Acts once: start turns the whole seconds into a delayed call by name, which must match the
 * operation registered in describe.
 */
#include "actors/Lookat.h"

void Lookat::describe(Describe<Lookat>& d) {
    d.field("head", &Lookat::head, "held for the scene")
        .field("destroytime", &Lookat::destroytime, "seconds from the first run until the object removes itself")
        .op("dest", &Lookat::dest, "removes the object");
}

void Lookat::start() { Invoke("dest", static_cast<float>(destroytime)); }

void Lookat::dest() { Remove(&gameObject()); }
