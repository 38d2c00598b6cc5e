#include "minigames/Hide.h"

void Hide::describe(Describe<Hide>& d) { d.op("setActive", &Hide::setActive); }

void Hide::onCollisionEnter(Collider&) { setActive(false); }

void Hide::setActive(bool on) { gameObject().SetActive(on); }
