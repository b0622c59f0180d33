// sinew2 (libsinew2.so): reads, writes and animates the game's model and
// animation files. This header brings in the whole interface; the topic
// headers beside it hold its parts:
//
//   SinewSetup.h        allocator, log and name-comparison callbacks
//   SinewTypes.h        type definitions and the queries on them
//   SinewObjects.h      the stored records of models, meshes, materials and
//                       textures, their type definitions, transforms
//   SinewFiles.h        the file container, readers, reading files
//   SinewCurves.h       curve records, curve queries, B-splines, curve building
//   SinewAnimation.h    animations, track groups, tracks, track sampling
//   SinewCompression.h  section compression and decompression
//   SinewVertices.h     vertex layouts and the operations on vertex arrays
//   SinewMeshes.h       mesh accessors, topologies, skeletons
//   SinewTextures.h     pixel layouts, S3TC decoding, texture image copies
//   SinewRuntime.h      model instances, controls, poses, world poses,
//                       mesh bindings and skinning
//
// What holds for the whole library:
//
// - C linkage. Every function and data symbol the library exports is
//   declared in these headers with SINEW_API (extern "C"), and nothing else
//   is exported; ModelFile/Api/exports.txt lists the exports. The records
//   are packed C layouts with 8-byte pointers that the game may read straight
//   from memory; a few are C++ templates over such layouts.
// - One thread. The library keeps no locks: call it from one thread at a
//   time. The allocator, log, string-comparison and default file-reader
//   callbacks are process-wide; install them before anything is loaded and
//   leave them while any block the library handed out is alive.
// - Errors. Every problem is reported through the log callback with a
//   message type and an origin, its text beginning "file(line): ", and is
//   answered with a neutral result: false, 0 or null, with the outputs as
//   each function says. The library never stops the program and never lets
//   an exception out.
// - Memory. Every block the library takes comes from the installed
//   allocator. What a function hands out is freed by its partner in these
//   headers (SinewFreeFile, SinewFreeCurve, SinewSquash1FreeSimple, ...);
//   records inside a loaded file belong to the file and go with it. Memory
//   the caller passes in (buffers, readers over memory) stays the caller's,
//   and must stay alive for as long as the function or reader uses it.
#pragma once

#include "ModelFile/Api/SinewAnimation.h"
#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewCurves.h"
#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewMeshes.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewRuntime.h"
#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Api/SinewTextures.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewVertices.h"
