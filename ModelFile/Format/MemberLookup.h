// Finding a member of a type definition by name, with its address in an
// object: how the game finds the components of a vertex and the attributes
// of extended data.
//
// Names compare through the application's string comparison where one is
// installed, else as ASCII without regard to case. With a null object the
// address is the member's offset.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewExport.h"

struct SinewVariant
{
    const SinewDataTypeMember* Type;
    void* Object;
};

// True with the member record and its address; false with two nulls.
SINEW_API bool SinewFindMatchingMember(
    const SinewDataTypeMember* sourceType, const void* sourceObject, const char* name, SinewVariant* result);
