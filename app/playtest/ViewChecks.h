#pragma once
// What the drawn camera shows, measured rather than looked at, for playtests and window
// scripts: how far its eye stands from the nearest drawn shape (inside one, the player sees
// the inside of a wall or a body), whether the line from the followed character's head to the
// eye is open, and whether an object lies in the view with nothing solid in front of it.
// Shapes are those the renderer draws (shown objects with a shape, at their scene placement); an
// open door is drawn out of the way, and see-through or small shapes do not hide what lies
// behind them.
#include <optional>
#include <string>

#include "platform/core/Math.h"

class Run;
class SceneObject;

namespace ViewChecks {
// The shortest distance from the eye of a drawn camera to the corners of its near plane: a
// shape nearer than this shows its inside.
float nearPlaneReach(float fieldOfView, float aspect);

struct Nearest {
    const SceneObject* object = nullptr;  // null: nothing drawn
    float distance = 0;                   // to its surface; negative inside it
};
// The drawn shape nearest the point.
Nearest nearestShape(const Run& run, Vec3 point);

// What hides `to` from `from`: the first solid collider or opaque drawn shape on the line
// between them, up to `endSlack` short of `to`, leaving out what belongs to `ownerA` or
// `ownerB` (objects and their children); nothing when the line is open.
std::optional<std::string> blocker(const Run& run, Vec3 from, Vec3 to, const SceneObject* ownerA, const SceneObject* ownerB,
                                   float endSlack);

// "" when the drawn camera's eye stands at least `margin` from every drawn shape (a negative
// margin: the camera's near plane) and, when it follows a character, the line from the
// character's head to the eye is open; else what is wrong.
std::string cameraClear(const Run& run, float margin);

// "" when the middle of what the object draws (its position, when it draws nothing) lies inside
// the drawn camera's view with nothing solid in front of it (the player's own body included);
// else where it is.
std::string inView(const Run& run, const SceneObject& object);
}  // namespace ViewChecks
