/*
 * Defines the constant tables that describe stored records as data: each row gives a member's
 * kind, name, referenced table and array width. Tables point at one another through the reference
 * field, so starting from SinewFileInfoType one can follow textures, materials, skeletons, meshes
 * and models down to plain values. A closing list pairs the named types with numeric ids. Row
 * order mirrors member order in the records, so a table and its record have to change together.
 */
#include "ModelFile/Api/SinewObjects.h"

#include "ModelFile/Api/SinewAnimation.h"

namespace sinew {

namespace {

// Builds one row. The reference names the table of the pointed-to or inlined type, and width is
// given only for fixed arrays such as the 3 floats of Origin; single values leave it 0. The
// remaining fields are zero or null in every row.
constexpr SinewDataTypeMember Member(
    uint32_t kind, const char* name, const SinewDataTypeMember* reference = nullptr, int32_t width = 0)
{
    return SinewDataTypeMember { kind, name, reference, width, { 0, 0, 0 }, nullptr };
}

// Closes a table. The tables store no row count, so a reader walking one finds its end only by
// this kind.
constexpr SinewDataTypeMember End()
{
    return SinewDataTypeMember { SinewEndMember, nullptr, nullptr, 0, { 0, 0, 0 }, nullptr };
}

// The row shared by the records that can carry extra data. Its reference stays null because a
// variant's type is not fixed by the table.
constexpr SinewDataTypeMember ExtendedData()
{
    return Member(SinewVariantReferenceMember, "ExtendedData");
}

} // namespace

// The one-row tables from here on describe array elements, so that a member such as Strings or
// Indices can refer to a plain value just as it would to a record.
SINEW_API const SinewDataTypeMember SinewStringType[] = { Member(SinewStringMember, "String"), End() };
SINEW_API const SinewDataTypeMember SinewInt32Type[] = { Member(SinewInt32Member, "Int32"), End() };
SINEW_API const SinewDataTypeMember SinewUInt32Type[] = { Member(SinewUInt32Member, "UInt32"), End() };
SINEW_API const SinewDataTypeMember SinewInt16Type[] = { Member(SinewInt16Member, "Int16"), End() };
SINEW_API const SinewDataTypeMember SinewUInt16Type[] = { Member(SinewUInt16Member, "UInt16"), End() };
SINEW_API const SinewDataTypeMember SinewUInt8Type[] = { Member(SinewUInt8Member, "UInt8"), End() };
SINEW_API const SinewDataTypeMember SinewReal32Type[] = { Member(SinewReal32Member, "Real32"), End() };
// The width makes one element three floats, 12 bytes, so an array of these counts triples rather
// than single floats.
SINEW_API const SinewDataTypeMember SinewTripleType[] = { Member(SinewReal32Member, "Real32", nullptr, 3), End() };
SINEW_API const SinewDataTypeMember SinewQuadType[] = { Member(SinewReal32Member, "Real32", nullptr, 4), End() };
SINEW_API const SinewDataTypeMember SinewTransformType[] = { Member(SinewTransformMember, "Transform"), End() };
// Has no members: the end row comes first, so a walk over it stops at once.
SINEW_API const SinewDataTypeMember SinewEmptyType[] = { End() };

SINEW_API const SinewDataTypeMember SinewArtToolInfoType[] = {
    Member(SinewStringMember, "FromArtToolName"),
    Member(SinewInt32Member, "ArtToolMajorRevision"),
    Member(SinewInt32Member, "ArtToolMinorRevision"),
    Member(SinewReal32Member, "UnitsPerMeter"),
    Member(SinewReal32Member, "Origin", nullptr, 3),
    Member(SinewReal32Member, "RightVector", nullptr, 3),
    Member(SinewReal32Member, "UpVector", nullptr, 3),
    Member(SinewReal32Member, "BackVector", nullptr, 3),
    ExtendedData(),
    End(),
};

SINEW_API const SinewDataTypeMember SinewExporterInfoType[] = {
    Member(SinewStringMember, "ExporterName"),
    Member(SinewInt32Member, "ExporterMajorRevision"),
    Member(SinewInt32Member, "ExporterMinorRevision"),
    Member(SinewInt32Member, "ExporterCustomization"),
    Member(SinewInt32Member, "ExporterBuildNumber"),
    ExtendedData(),
    End(),
};

// The two arrays of four run in parallel, one entry per component in the order red, green, blue,
// alpha, as the layouts of PixelConversion.cpp fill them.
SINEW_API const SinewDataTypeMember SinewPixelLayoutType[] = {
    Member(SinewInt32Member, "BytesPerPixel"),
    Member(SinewInt32Member, "ShiftForComponent", nullptr, 4),
    Member(SinewInt32Member, "BitsForComponent", nullptr, 4),
    End(),
};

// The pixels are plain bytes here; how they group into pixels and rows follows from the texture's
// layout and the stride.
SINEW_API const SinewDataTypeMember SinewTextureMIPLevelType[] = {
    Member(SinewInt32Member, "Stride"),
    Member(SinewReferenceToArrayMember, "PixelBytes", SinewUInt8Type),
    End(),
};

SINEW_API const SinewDataTypeMember SinewTextureImageType[] = {
    Member(SinewReferenceToArrayMember, "MIPLevels", SinewTextureMIPLevelType),
    End(),
};

// Pixels are reached in three steps: Images, then each image's MIPLevels, then PixelBytes. Layout
// is an inline member, so its nine integers lie within the texture record itself and not behind a
// pointer.
SINEW_API const SinewDataTypeMember SinewTextureType[] = {
    Member(SinewStringMember, "FromFileName"),
    Member(SinewInt32Member, "TextureType"),
    Member(SinewInt32Member, "Width"),
    Member(SinewInt32Member, "Height"),
    Member(SinewInt32Member, "Encoding"),
    Member(SinewInt32Member, "SubFormat"),
    Member(SinewInlineMember, "Layout", SinewPixelLayoutType),
    Member(SinewReferenceToArrayMember, "Images", SinewTextureImageType),
    ExtendedData(),
    End(),
};

// Refers to the material table, which is defined only below; the declarations in the header make
// that possible. The two tables refer to each other, so code that follows references recursively
// needs a guard against going round for ever.
SINEW_API const SinewDataTypeMember SinewMaterialMapType[] = {
    Member(SinewStringMember, "Usage"),
    Member(SinewReferenceMember, "Map", SinewMaterialType),
    End(),
};

SINEW_API const SinewDataTypeMember SinewMaterialType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceToArrayMember, "Maps", SinewMaterialMapType),
    Member(SinewReferenceMember, "Texture", SinewTextureType),
    ExtendedData(),
    End(),
};

// ParentIndex links bones by position in an array and not by pointer. InverseWorldTransform is a
// full 4x4 matrix, 16 floats or 64 bytes, whereas Transform uses the library's own transform kind.
SINEW_API const SinewDataTypeMember SinewBoneType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewInt32Member, "ParentIndex"),
    Member(SinewTransformMember, "Transform"),
    Member(SinewReal32Member, "InverseWorldTransform", nullptr, 16),
    Member(SinewReal32Member, "LODError"),
    ExtendedData(),
    End(),
};

SINEW_API const SinewDataTypeMember SinewSkeletonType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceToArrayMember, "Bones", SinewBoneType),
    Member(SinewInt32Member, "LODType"),
    End(),
};

// The annotations are a variant array, whose element type travels with the data, so the row names
// no table. The indices beside them are ordinary 32-bit integers.
SINEW_API const SinewDataTypeMember SinewVertexAnnotationSetType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceToVariantArrayMember, "VertexAnnotations"),
    Member(SinewInt32Member, "IndicesMapFromVertexToAnnotation"),
    Member(SinewReferenceToArrayMember, "VertexAnnotationIndices", SinewInt32Type),
    End(),
};

// Vertices is a variant array because vertex formats can differ between meshes. The record carries
// the type pointer next to count and items, which is what SinewGetMeshVertexType returns and the
// vertex copy converts from.
SINEW_API const SinewDataTypeMember SinewVertexDataType[] = {
    Member(SinewReferenceToVariantArrayMember, "Vertices"),
    Member(SinewReferenceToArrayMember, "VertexComponentNames", SinewStringType),
    Member(SinewReferenceToArrayMember, "VertexAnnotationSets", SinewVertexAnnotationSetType),
    End(),
};

// A group covers a run of triangles: TriFirst and TriCount count triangles, so index positions are
// three times as large. A group with TriFirst 10 starts at index 30.
SINEW_API const SinewDataTypeMember SinewTriMaterialGroupType[] = {
    Member(SinewInt32Member, "MaterialIndex"),
    Member(SinewInt32Member, "TriFirst"),
    Member(SinewInt32Member, "TriCount"),
    End(),
};

// Built like the vertex annotation set, with triangles in place of vertices.
SINEW_API const SinewDataTypeMember SinewTriAnnotationSetType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceToVariantArrayMember, "TriAnnotations"),
    Member(SinewInt32Member, "IndicesMapFromTriToAnnotation"),
    Member(SinewReferenceToArrayMember, "TriAnnotationIndices", SinewInt32Type),
    End(),
};

// Indices and Indices16 are two stores for the same triangle list in different widths. The mesh
// getters read Indices if it has entries and otherwise Indices16.
SINEW_API const SinewDataTypeMember SinewTriTopologyType[] = {
    Member(SinewReferenceToArrayMember, "Groups", SinewTriMaterialGroupType),
    Member(SinewReferenceToArrayMember, "Indices", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "Indices16", SinewInt16Type),
    Member(SinewReferenceToArrayMember, "VertexToVertexMap", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "VertexToTriangleMap", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "SideToNeighborMap", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "BonesForTriangle", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "TriangleToBoneIndices", SinewInt32Type),
    Member(SinewReferenceToArrayMember, "TriAnnotationSets", SinewTriAnnotationSetType),
    End(),
};

// Uses the same vertex data table as the mesh's primary vertices, so morph vertices carry their
// own type and count too.
SINEW_API const SinewDataTypeMember SinewMorphTargetType[] = {
    Member(SinewStringMember, "ScalarName"),
    Member(SinewReferenceMember, "VertexData", SinewVertexDataType),
    End(),
};

SINEW_API const SinewDataTypeMember SinewMaterialBindingType[] = {
    Member(SinewReferenceMember, "Material", SinewMaterialType),
    End(),
};

SINEW_API const SinewDataTypeMember SinewBoneBindingType[] = {
    Member(SinewStringMember, "BoneName"),
    Member(SinewReal32Member, "OBBMin", nullptr, 3),
    Member(SinewReal32Member, "OBBMax", nullptr, 3),
    Member(SinewReferenceToArrayMember, "TriangleIndices", SinewInt32Type),
    End(),
};

// Vertex data, topology and materials are references, so meshes can share them. MorphTargets and
// the bindings are arrays of whole records, as the indexing in MeshOperations.cpp shows.
SINEW_API const SinewDataTypeMember SinewMeshType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceMember, "PrimaryVertexData", SinewVertexDataType),
    Member(SinewReferenceToArrayMember, "MorphTargets", SinewMorphTargetType),
    Member(SinewReferenceMember, "PrimaryTopology", SinewTriTopologyType),
    Member(SinewReferenceToArrayMember, "MaterialBindings", SinewMaterialBindingType),
    Member(SinewReferenceToArrayMember, "BoneBindings", SinewBoneBindingType),
    ExtendedData(),
    End(),
};

SINEW_API const SinewDataTypeMember SinewModelMeshBindingType[] = {
    Member(SinewReferenceMember, "Mesh", SinewMeshType),
    End(),
};

// InitialPlacement is the transform that SinewGetModelInitialPlacement4x4 expands into a matrix.
SINEW_API const SinewDataTypeMember SinewModelType[] = {
    Member(SinewStringMember, "Name"),
    Member(SinewReferenceMember, "Skeleton", SinewSkeletonType),
    Member(SinewTransformMember, "InitialPlacement"),
    Member(SinewReferenceToArrayMember, "MeshBindings", SinewModelMeshBindingType),
    End(),
};

// The root of the tables. Its lists are arrays of references, where each element points to a
// record, unlike the reference-to-array members elsewhere, which point to records lying side by
// side. A mesh can thus be listed here and also be referred to by a model's binding.
SINEW_API const SinewDataTypeMember SinewFileInfoType[] = {
    Member(SinewReferenceMember, "ArtToolInfo", SinewArtToolInfoType),
    Member(SinewReferenceMember, "ExporterInfo", SinewExporterInfoType),
    Member(SinewStringMember, "FromFileName"),
    Member(SinewArrayOfReferencesMember, "Textures", SinewTextureType),
    Member(SinewArrayOfReferencesMember, "Materials", SinewMaterialType),
    Member(SinewArrayOfReferencesMember, "Skeletons", SinewSkeletonType),
    Member(SinewArrayOfReferencesMember, "VertexDatas", SinewVertexDataType),
    Member(SinewArrayOfReferencesMember, "TriTopologies", SinewTriTopologyType),
    Member(SinewArrayOfReferencesMember, "Meshes", SinewMeshType),
    Member(SinewArrayOfReferencesMember, "Models", SinewModelType),
    Member(SinewArrayOfReferencesMember, "TrackGroups", SinewTrackGroupType),
    Member(SinewArrayOfReferencesMember, "Animations", SinewAnimationType),
    ExtendedData(),
    End(),
};

SINEW_API const SinewDataTypeMember SinewStringDatabaseType[] = {
    Member(SinewReferenceToArrayMember, "Strings", SinewStringType),
    Member(SinewUInt32Member, "DatabaseCRC"),
    ExtendedData(),
    End(),
};

// Ids rise but have a gap after 0x1000E, so an id cannot serve as an array index: 0x10011 stands
// at position 14, not 16. The file info and string database tables have no row.
SINEW_API const SinewDefinedType SinewDefinedTypes[] = {
    { 0x10001, "animation", SinewAnimationType },
    { 0x10002, "art_tool_info", SinewArtToolInfoType },
    { 0x10003, "curve2", SinewCurve2Type },
    { 0x10004, "exporter_info", SinewExporterInfoType },
    { 0x10005, "material_map", SinewMaterialMapType },
    { 0x10006, "material", SinewMaterialType },
    { 0x10007, "bone_binding", SinewBoneBindingType },
    { 0x10008, "material_binding", SinewMaterialBindingType },
    { 0x10009, "morph_target", SinewMorphTargetType },
    { 0x1000A, "mesh", SinewMeshType },
    { 0x1000B, "model_mesh_binding", SinewModelMeshBindingType },
    { 0x1000C, "model", SinewModelType },
    { 0x1000D, "periodic_loop", SinewPeriodicLoopType },
    { 0x1000E, "pixel_layout", SinewPixelLayoutType },
    { 0x10011, "bone", SinewBoneType },
    { 0x10012, "skeleton", SinewSkeletonType },
    { 0x10013, "strings", SinewStringType },
    { 0x10014, "texture_mip_level", SinewTextureMIPLevelType },
    { 0x10015, "texture_image", SinewTextureImageType },
    { 0x10016, "texture", SinewTextureType },
    { 0x10017, "vector_track", SinewVectorTrackType },
    { 0x10018, "transform_track", SinewTransformTrackType },
    { 0x10019, "text_track_entry", SinewTextTrackEntryType },
    { 0x1001A, "text_track", SinewTextTrackType },
    { 0x1001B, "track_group", SinewTrackGroupType },
    { 0x1001C, "tri_material_group", SinewTriMaterialGroupType },
    { 0x1001D, "tri_annotation_set", SinewTriAnnotationSetType },
    { 0x1001E, "tri_topology", SinewTriTopologyType },
    { 0x1001F, "vertex_annotation_set", SinewVertexAnnotationSetType },
    { 0x10020, "vertex_data", SinewVertexDataType },
};

SINEW_API int32_t SinewGetDefinedTypeCount()
{
    // Derived from the array, so a row added above is counted without a change here; at present
    // the result is 30.
    return static_cast<int32_t>(sizeof SinewDefinedTypes / sizeof SinewDefinedTypes[0]);
}

} // namespace sinew
