/*
 * Both ways out end in Expire; start schedules it by name, so that string must match the operation
 * registered in describe.
 */
#include "actors/Bullet.h"

void Bullet::describe(Describe<Bullet>& d) {
    d.field("lifeTime", &Bullet::lifeTime, "seconds from the first run until the projectile removes itself")
        .op("Expire", &Bullet::Expire, "removes the projectile");
}

void Bullet::start() { Invoke("Expire", lifeTime); }

void Bullet::onCollisionEnter(Collider&) { Expire(); }

void Bullet::Expire() { Remove(&gameObject()); }
