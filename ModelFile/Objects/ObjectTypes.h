// The library's own type definitions of the stored records, published for
// the game and for comparing and converting the definitions files carry.
//
// Each is an array of member records closed by an end record and describes
// its record of ObjectLayouts.h member for member; their object sizes equal
// the record sizes. SinewDefinedTypes lists the named object types.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewExport.h"

SINEW_API const SinewDataTypeMember SinewFileInfoType[];
SINEW_API const SinewDataTypeMember SinewArtToolInfoType[];
SINEW_API const SinewDataTypeMember SinewExporterInfoType[];
SINEW_API const SinewDataTypeMember SinewModelType[];
SINEW_API const SinewDataTypeMember SinewModelMeshBindingType[];
SINEW_API const SinewDataTypeMember SinewSkeletonType[];
SINEW_API const SinewDataTypeMember SinewBoneType[];
SINEW_API const SinewDataTypeMember SinewMeshType[];
SINEW_API const SinewDataTypeMember SinewMorphTargetType[];
SINEW_API const SinewDataTypeMember SinewMaterialBindingType[];
SINEW_API const SinewDataTypeMember SinewBoneBindingType[];
SINEW_API const SinewDataTypeMember SinewVertexDataType[];
SINEW_API const SinewDataTypeMember SinewVertexAnnotationSetType[];
SINEW_API const SinewDataTypeMember SinewTriTopologyType[];
SINEW_API const SinewDataTypeMember SinewTriMaterialGroupType[];
SINEW_API const SinewDataTypeMember SinewTriAnnotationSetType[];
SINEW_API const SinewDataTypeMember SinewMaterialType[];
SINEW_API const SinewDataTypeMember SinewMaterialMapType[];
SINEW_API const SinewDataTypeMember SinewTextureType[];
SINEW_API const SinewDataTypeMember SinewPixelLayoutType[];
SINEW_API const SinewDataTypeMember SinewTextureImageType[];
SINEW_API const SinewDataTypeMember SinewTextureMIPLevelType[];
SINEW_API const SinewDataTypeMember SinewStringDatabaseType[];

// Element types, for arrays of plain values.
SINEW_API const SinewDataTypeMember SinewStringType[];
SINEW_API const SinewDataTypeMember SinewInt32Type[];
SINEW_API const SinewDataTypeMember SinewUInt32Type[];
SINEW_API const SinewDataTypeMember SinewInt16Type[];
SINEW_API const SinewDataTypeMember SinewUInt16Type[];
SINEW_API const SinewDataTypeMember SinewUInt8Type[];
SINEW_API const SinewDataTypeMember SinewReal32Type[];
SINEW_API const SinewDataTypeMember SinewTripleType[];
SINEW_API const SinewDataTypeMember SinewQuadType[];
SINEW_API const SinewDataTypeMember SinewTransformType[];
SINEW_API const SinewDataTypeMember SinewEmptyType[];

// The animation-side definitions (animation, curve, track and track-group
// types) belong to the animation module; until it is linked in, their rows
// below and the file info's TrackGroups and Animations carry no definition.
SINEW_API const SinewDefinedType SinewDefinedTypes[];
SINEW_API int32_t SinewGetDefinedTypeCount();
