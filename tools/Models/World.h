// World: what the yard, the town's skies and the intro show that is not a
// creature: the terrain archetypes (their settings on the root bone, level-
// of-detail meshes on bones ending "L0", "L1", collision shapes on "COL_"
// bones, their own textures inside the file), the sky dome's models and
// textures, the carried props, the way-point arrow, the bird of the flocks,
// and the intro's camera path with its two flights.
#pragma once

class SampleWriter;

void WriteWorld(SampleWriter& sample);
