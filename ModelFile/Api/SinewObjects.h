// The records of a loaded model file, exactly as they lie in its sections,
// the library's type definitions of them, and the operations on models,
// materials and transforms.
//
// These layouts are the file format and the interface to the game: records
// are packed, pointers are 8 bytes, and the game's model wrappers read the
// fields straight from memory. Every size and offset is asserted here; a
// change to any of them breaks stored files and the game. Each type
// definition describes its record member for member, so that its object size
// equals the record size; SinewDefinedTypes lists the named object types.
#pragma once

#include "ModelFile/Api/SinewExport.h"
#include "ModelFile/Api/SinewTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A count, then a pointer to that many consecutive records.
template <typename T> struct SinewReferenceToArray
{
    int32_t Count;
    T* Items;
};

// A count, then a pointer to that many pointers to records.
template <typename T> struct SinewArrayOfReferences
{
    int32_t Count;
    T** Items;
};

struct SinewVariantReference
{
    const SinewDataTypeMember* Type;
    void* Object;
};

struct SinewVariantArray
{
    const SinewDataTypeMember* Type;
    int32_t Count;
    void* Items;
};

// Flags tell which parts differ from the identity.
enum SinewTransformFlags : uint32_t
{
    SinewHasPosition = 1,
    SinewHasOrientation = 2,
    SinewHasScaleShear = 4,
};

struct SinewTransform
{
    uint32_t Flags;
    float Position[3];
    float Orientation[4]; // x, y, z, w
    float ScaleShear[3][3];
};

struct SinewArtToolInfo
{
    const char* FromArtToolName;
    int32_t ArtToolMajorRevision;
    int32_t ArtToolMinorRevision;
    float UnitsPerMeter;
    float Origin[3];
    float RightVector[3];
    float UpVector[3];
    float BackVector[3];
    SinewVariantReference ExtendedData;
};

struct SinewExporterInfo
{
    const char* ExporterName;
    int32_t ExporterMajorRevision;
    int32_t ExporterMinorRevision;
    int32_t ExporterCustomization;
    int32_t ExporterBuildNumber;
    SinewVariantReference ExtendedData;
};

struct SinewPixelLayout
{
    int32_t BytesPerPixel;
    int32_t ShiftForComponent[4]; // red, green, blue, alpha
    int32_t BitsForComponent[4];
};

struct SinewTextureMIPLevel
{
    int32_t Stride;
    SinewReferenceToArray<uint8_t> PixelBytes;
};

struct SinewTextureImage
{
    SinewReferenceToArray<SinewTextureMIPLevel> MIPLevels;
};

struct SinewTexture
{
    const char* FromFileName;
    int32_t TextureType;
    int32_t Width;
    int32_t Height;
    int32_t Encoding;
    int32_t SubFormat;
    SinewPixelLayout Layout;
    SinewReferenceToArray<SinewTextureImage> Images;
    SinewVariantReference ExtendedData;
};

struct SinewMaterial;

struct SinewMaterialMap
{
    const char* Usage;
    SinewMaterial* Map;
};

struct SinewMaterial
{
    const char* Name;
    SinewReferenceToArray<SinewMaterialMap> Maps;
    SinewTexture* Texture;
    SinewVariantReference ExtendedData;
};

struct SinewBone
{
    const char* Name;
    int32_t ParentIndex;
    SinewTransform Transform;
    float InverseWorldTransform[16];
    float LODError;
    SinewVariantReference ExtendedData;
};

struct SinewSkeleton
{
    const char* Name;
    SinewReferenceToArray<SinewBone> Bones;
    int32_t LODType;
};

struct SinewVertexAnnotationSet
{
    const char* Name;
    SinewVariantArray VertexAnnotations;
    int32_t IndicesMapFromVertexToAnnotation;
    SinewReferenceToArray<int32_t> VertexAnnotationIndices;
};

struct SinewVertexData
{
    SinewVariantArray Vertices;
    SinewReferenceToArray<const char*> VertexComponentNames;
    SinewReferenceToArray<SinewVertexAnnotationSet> VertexAnnotationSets;
};

struct SinewTriMaterialGroup
{
    int32_t MaterialIndex;
    int32_t TriFirst;
    int32_t TriCount;
};

struct SinewTriAnnotationSet
{
    const char* Name;
    SinewVariantArray TriAnnotations;
    int32_t IndicesMapFromTriToAnnotation;
    SinewReferenceToArray<int32_t> TriAnnotationIndices;
};

struct SinewTriTopology
{
    SinewReferenceToArray<SinewTriMaterialGroup> Groups;
    SinewReferenceToArray<int32_t> Indices;
    SinewReferenceToArray<int16_t> Indices16;
    SinewReferenceToArray<int32_t> VertexToVertexMap;
    SinewReferenceToArray<int32_t> VertexToTriangleMap;
    SinewReferenceToArray<int32_t> SideToNeighborMap;
    SinewReferenceToArray<int32_t> BonesForTriangle;
    SinewReferenceToArray<int32_t> TriangleToBoneIndices;
    SinewReferenceToArray<SinewTriAnnotationSet> TriAnnotationSets;
};

struct SinewMorphTarget
{
    const char* ScalarName;
    SinewVertexData* VertexData;
};

struct SinewMaterialBinding
{
    SinewMaterial* Material;
};

struct SinewBoneBinding
{
    const char* BoneName;
    float OBBMin[3];
    float OBBMax[3];
    SinewReferenceToArray<int32_t> TriangleIndices;
};

struct SinewMesh
{
    const char* Name;
    SinewVertexData* PrimaryVertexData;
    SinewReferenceToArray<SinewMorphTarget> MorphTargets;
    SinewTriTopology* PrimaryTopology;
    SinewReferenceToArray<SinewMaterialBinding> MaterialBindings;
    SinewReferenceToArray<SinewBoneBinding> BoneBindings;
    SinewVariantReference ExtendedData;
};

struct SinewModelMeshBinding
{
    SinewMesh* Mesh;
};

struct SinewModel
{
    const char* Name;
    SinewSkeleton* Skeleton;
    SinewTransform InitialPlacement;
    SinewReferenceToArray<SinewModelMeshBinding> MeshBindings;
};

// Animations and track groups are described by their own module; the file
// info only holds pointers to them.
struct SinewTrackGroup;
struct SinewAnimation;

struct SinewFileInfo
{
    SinewArtToolInfo* ArtToolInfo;
    SinewExporterInfo* ExporterInfo;
    const char* FromFileName;
    SinewArrayOfReferences<SinewTexture> Textures;
    SinewArrayOfReferences<SinewMaterial> Materials;
    SinewArrayOfReferences<SinewSkeleton> Skeletons;
    SinewArrayOfReferences<SinewVertexData> VertexDatas;
    SinewArrayOfReferences<SinewTriTopology> TriTopologies;
    SinewArrayOfReferences<SinewMesh> Meshes;
    SinewArrayOfReferences<SinewModel> Models;
    SinewArrayOfReferences<SinewTrackGroup> TrackGroups;
    SinewArrayOfReferences<SinewAnimation> Animations;
    SinewVariantReference ExtendedData;
};

struct SinewStringDatabase
{
    SinewReferenceToArray<const char*> Strings;
    uint32_t DatabaseCRC;
    SinewVariantReference ExtendedData;
};

struct SinewDefinedType
{
    uint32_t Identifier;
    const char* Name;
    const SinewDataTypeMember* Type;
};

#pragma pack(pop)

static_assert(sizeof(SinewReferenceToArray<int32_t>) == 12);
static_assert(sizeof(SinewVariantReference) == 16);
static_assert(sizeof(SinewVariantArray) == 20);
static_assert(sizeof(SinewTransform) == 68);
static_assert(sizeof(SinewArtToolInfo) == 84 && offsetof(SinewArtToolInfo, BackVector) == 56);
static_assert(sizeof(SinewExporterInfo) == 40);
static_assert(sizeof(SinewPixelLayout) == 36);
static_assert(sizeof(SinewTextureMIPLevel) == 16);
static_assert(sizeof(SinewTextureImage) == 12);
static_assert(
    sizeof(SinewTexture) == 92 && offsetof(SinewTexture, Layout) == 28 && offsetof(SinewTexture, Images) == 64);
static_assert(sizeof(SinewMaterialMap) == 16);
static_assert(sizeof(SinewMaterial) == 44 && offsetof(SinewMaterial, Texture) == 20);
static_assert(sizeof(SinewBone) == 164 && offsetof(SinewBone, Transform) == 12
    && offsetof(SinewBone, InverseWorldTransform) == 80 && offsetof(SinewBone, LODError) == 144);
static_assert(sizeof(SinewSkeleton) == 24 && offsetof(SinewSkeleton, LODType) == 20);
static_assert(sizeof(SinewVertexAnnotationSet) == 44);
static_assert(sizeof(SinewVertexData) == 44 && offsetof(SinewVertexData, VertexComponentNames) == 20);
static_assert(sizeof(SinewTriMaterialGroup) == 12);
static_assert(sizeof(SinewTriAnnotationSet) == 44);
static_assert(sizeof(SinewTriTopology) == 108);
static_assert(sizeof(SinewMorphTarget) == 16);
static_assert(sizeof(SinewMaterialBinding) == 8);
static_assert(sizeof(SinewBoneBinding) == 44 && offsetof(SinewBoneBinding, TriangleIndices) == 32);
static_assert(
    sizeof(SinewMesh) == 76 && offsetof(SinewMesh, PrimaryTopology) == 28 && offsetof(SinewMesh, BoneBindings) == 48);
static_assert(sizeof(SinewModelMeshBinding) == 8);
static_assert(sizeof(SinewModel) == 96 && offsetof(SinewModel, InitialPlacement) == 16
    && offsetof(SinewModel, MeshBindings) == 84);
static_assert(sizeof(SinewFileInfo) == 148 && offsetof(SinewFileInfo, Meshes) == 84
    && offsetof(SinewFileInfo, Animations) == 120);
static_assert(sizeof(SinewStringDatabase) == 32);
static_assert(sizeof(SinewDefinedType) == 20);

// The library's type definitions of the records above.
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

SINEW_API const SinewDefinedType SinewDefinedTypes[];
SINEW_API int32_t SinewGetDefinedTypeCount();

// Transforms. Matrices are 16 floats, row-major, for row vectors
// (v' = v * M): the first three rows hold the scale-shear followed by the
// rotation, the fourth row the position. A part whose flag is clear counts as
// the identity, whatever its stored values. Nothing here allocates or fails.
SINEW_API void SinewMakeIdentityTransform(SinewTransform* result);
// Sets the three parts and marks present only those that differ from the
// identity, so that a transform read back from curves is as cheap to apply
// as one built by hand.
SINEW_API void SinewSetTransformWithIdentityCheck(
    SinewTransform* result, const float* position, const float* orientation, const float* scaleShear);
// Applies the scale-shear, then the rotation, then the translation.
SINEW_API void SinewBuildCompositeTransform4x4(const SinewTransform* transform, float* matrix4x4);
// A bone's world matrix: its local transform, then its parent's world
// (world = local x parent); a null local transform leaves the bone at its
// parent's placement. With a composite result it also writes the skinning
// matrix inverseWorld x world.
SINEW_API void SinewBuildWorldMatrix4x4(const SinewTransform* local, const float* inverseWorld4x4,
    const float* parentWorld4x4, float* world4x4, float* composite4x4);

// The model's placement in its scene as a 4x4 matrix.
SINEW_API void SinewGetModelInitialPlacement4x4(const SinewModel* model, float* matrix4x4);

// Texture lookups through a material's tree of maps. A lookup takes the maps
// of the material in stored order and searches under each, depth first, for
// the first material that has a texture; the material's own Texture is never
// the answer. Channel names compare as ASCII without regard to case, never
// through the application's comparison. A material reached twice is searched
// once, so shared and cyclic maps end, and a tree of any size and depth is
// searched whole. Running out of memory for the search is logged (origin
// FileReading) and answered with null.
enum SinewMaterialTextureType : int32_t
{
    SinewAmbientColorTexture = 1,
    SinewDiffuseColorTexture = 2,
    SinewSpecularColorTexture = 3,
    SinewSelfIlluminationTexture = 4,
    SinewOpacityTexture = 5,
    SinewBumpTexture = 6,
    SinewReflectionTexture = 7,
    SinewRefractionTexture = 8,
    SinewDisplacementTexture = 9,
};

SINEW_API SinewTexture* SinewGetMaterialTextureByType(
    const SinewMaterial* material, SinewMaterialTextureType textureType);
SINEW_API SinewMaterial* SinewGetTexturedMaterialByChannelName(const SinewMaterial* material, const char* channelName);
SINEW_API SinewTexture* SinewGetMaterialTextureByChannelName(const SinewMaterial* material, const char* channelName);

// Transform arithmetic. SinewMultiply gives the transform that applies b and
// then a (result may be either operand); SinewPreMultiplyBy replaces the
// transform by preMultiplier composed after it, SinewPostMultiplyBy by it
// composed after postMultiplier. SinewBuildInverse may invert in place; a
// singular scale-shear inverts to zero.
SINEW_API void SinewMultiply(SinewTransform* result, const SinewTransform* a, const SinewTransform* b);
SINEW_API void SinewPreMultiplyBy(SinewTransform* transform, const SinewTransform* preMultiplier);
SINEW_API void SinewPostMultiplyBy(SinewTransform* transform, const SinewTransform* postMultiplier);
SINEW_API void SinewBuildInverse(SinewTransform* result, const SinewTransform* source);
