#pragma once
// A drawn view as plain text, so another renderer can draw the very same frame: the picture's
// size, the camera, the light, the sun's map, then one line for each shape. Lengths in metres,
// angles in degrees, rotations as quaternions (w x y z), colours 0…1; the scene's +z is the
// camera's forward, +y up.
//   view 1280 720
//   camera <position x y z> <rotation w x y z> <vertical field of view> <near> <far>
//   sun <direction it travels x y z> <colour r g b>
//   ambient <from the sky r g b> <from the ground r g b>
//   sky <horizon r g b> <zenith r g b>
//   fog <colour r g b> <density per metre>
//   shadow_map <texels a side> <metres of ground from the view's focus it covers>
//   shape <box|sphere|capsule|cylinder|plane> <position> <rotation> <size x y z> <colour r g b a> <texture or -> <casts 0|1>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

bool writeViewFile(const std::string& path, const DrawList& list, const ViewCamera& camera, const SceneLight& light, int width,
                   int height, std::string& why);
