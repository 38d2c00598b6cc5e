/*
 * Sends both the collision and the scene's own calls through setActive, which switches the whole
 * object, not just this component.
 */
#include "minigames/Hide.h"

void Hide::describe(Describe<Hide>& d) {
    d.op("setActive", &Hide::setActive, "shows or hides its own object; a collision with a physics body hides it");
}

void Hide::onCollisionEnter(Collider&) { setActive(false); }

void Hide::setActive(bool on) { gameObject().SetActive(on); }
