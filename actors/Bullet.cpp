#include "actors/Bullet.h"

void Bullet::describe(Describe<Bullet>& d) { d.field("lifeTime", &Bullet::lifeTime).op("Expire", &Bullet::Expire); }

void Bullet::start() { Invoke("Expire", lifeTime); }

void Bullet::onCollisionEnter(Collider&) { Expire(); }

void Bullet::Expire() { Remove(&gameObject()); }
