// The file info of a loaded model file: the root object that everything the
// game takes from a file hangs off.
//
// A file written with the current file-info type answers with its root, once
// its stored definitions are seen to match the library's layouts. A
// file with another type tag is reported; converting older type trees is not
// part of this library yet, so such a file answers null.
#pragma once

#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "ModelFile/Api/SinewExport.h"

SINEW_API SinewFileInfo* SinewGetFileInfo(SinewLoadedFile* file);
