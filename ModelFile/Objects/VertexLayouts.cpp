// The vertex layouts the library publishes, and the working records of the
// vertex operations.
#include "ModelFile/Api/SinewVertices.h"

#include "ModelFile/Objects/VertexLayouts.h"

namespace sinew {

namespace {

// The two pointers stay null and the three numbers zero, so a member made here is a plain array of
// width scalars. Being constexpr, it lets the tables below be built at compile time, ready before
// any run-time initialiser uses them.
constexpr SinewDataTypeMember Member(uint32_t kind, const char* name, int32_t width)
{
    return SinewDataTypeMember { kind, name, nullptr, width, { 0, 0, 0 }, nullptr };
}

} // namespace

// Each layout here ends in an empty member, on which loops over a layout, such as the one in
// SinewGetVertexChannelCount, rely to stop. The vertex operations find members by name, so a
// changed spelling would hide a member from them. This layout holds 12 bytes of data.
SINEW_API const SinewDataTypeMember SinewP3VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    {},
};

// Three floats and two floats make 20 bytes. The texture set counts as one channel in
// SinewGetVertexChannelCount, the position as none.
SINEW_API const SinewDataTypeMember SinewPT32VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Both members are spatial ones, so SinewGetVertexChannelCount gives 0 here although there are two
// components.
SINEW_API const SinewDataTypeMember SinewPN33VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    {},
};

// The data comes to 32 bytes: 12 for the position, 12 for the normal and 8 for the texture
// coordinates.
SINEW_API const SinewDataTypeMember SinewPNT332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Differs from SinewPNT332VertexType only in the third texture coordinate, which brings the data
// to 36 bytes.
SINEW_API const SinewDataTypeMember SinewPNT333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 3),
    {},
};

// Has as many bytes as SinewPNT333VertexType, 36, so size alone can't tell the two apart; the
// member names do.
SINEW_API const SinewDataTypeMember SinewPNG333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    {},
};

// The tangent comes before the texture coordinates, which puts the latter last in the 44 bytes.
SINEW_API const SinewDataTypeMember SinewPNGT3332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Holds the same members as SinewPNGT3332VertexType with the last two swapped. Vertices of one
// can't be read as the other without a conversion, though both hold 44 bytes.
SINEW_API const SinewDataTypeMember SinewPNTG3323VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    Member(SinewReal32Member, "Tangent", 3),
    {},
};

// Stores the binormal outright, so four directions and positions of 12 bytes each make 48.
SINEW_API const SinewDataTypeMember SinewPNGB3333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    {},
};

// A full tangent frame with one two-part texture set, 56 bytes in all.
SINEW_API const SinewDataTypeMember SinewPNGBT33332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// As SinewPNGBT33332VertexType, with three texture coordinates in place of two, hence 60 bytes.
SINEW_API const SinewDataTypeMember SinewPNGBT33333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 3),
    {},
};

// A vertex bound to one bone stores no weight, only a 32-bit index. SinewGetVertexBoneCount then
// takes its 1 from BoneIndices, and SinewOneNormalizeWeights leaves such vertices alone.
SINEW_API const SinewDataTypeMember SinewPWN313VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    {},
};

// The weights are bytes in which 255 stands for one, so a normalised pair adds up to 255, as 128
// and 127 do. Byte indices can name bones 0 to 255 only.
SINEW_API const SinewDataTypeMember SinewPWN323VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    {},
};

// Four weights and four indices take 8 bytes, against 4 in the two-bone layout, so the data grows
// from 28 bytes to 32.
SINEW_API const SinewDataTypeMember SinewPWN343VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    {},
};

// The single 32-bit index is as large as two byte weights and two byte indices together, so this
// layout and SinewPWNT3232VertexType both hold 36 bytes, with different meanings for the four
// after the position.
SINEW_API const SinewDataTypeMember SinewPWNT3132VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// The weights and indices run in parallel: weight n belongs to the bone in index n, so both
// members need the same width.
SINEW_API const SinewDataTypeMember SinewPWNT3232VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// SinewGetVertexBoneCount gives 4 here, the width of the weights, however many of them are zero.
SINEW_API const SinewDataTypeMember SinewPWNT3432VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// One bone and a tangent but no binormal, in 40 bytes.
SINEW_API const SinewDataTypeMember SinewPWNG3133VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    {},
};

// SinewGetVertexComponentCount gives 4 for these five members, since it passes over BoneWeights.
SINEW_API const SinewDataTypeMember SinewPWNG3233VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    {},
};

// The four-bone form with a tangent, 44 bytes.
SINEW_API const SinewDataTypeMember SinewPWNG3433VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    {},
};

SINEW_API const SinewDataTypeMember SinewPWNGT31332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 3),
    {},
};

// Two bones with a tangent and two texture coordinates: 12 + 2 + 2 + 12 + 12 + 8 = 48 bytes.
SINEW_API const SinewDataTypeMember SinewPWNGT32332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Four more bytes of weights and indices than the two-bone form make 52.
SINEW_API const SinewDataTypeMember SinewPWNGT34332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Here the binormal takes the last place, and the data comes to 52 bytes.
SINEW_API const SinewDataTypeMember SinewPWNGB31333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    {},
};

// As large as its one-bone counterpart, 52 bytes, because the weights and indices fill the place
// of the 32-bit index.
SINEW_API const SinewDataTypeMember SinewPWNGB32333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    {},
};

// The four-bone form with a stored binormal, 56 bytes.
SINEW_API const SinewDataTypeMember SinewPWNGB34333VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    {},
};

// A full tangent frame and a texture set for vertices that follow one bone, 60 bytes.
SINEW_API const SinewDataTypeMember SinewPWNGBT313332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewUInt32Member, "BoneIndices", 1),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Carries seven members, of which only the texture coordinates count as a channel.
SINEW_API const SinewDataTypeMember SinewPWNGBT323332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 2),
    Member(SinewUInt8Member, "BoneIndices", 2),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// The largest of the skinned layouts here, at 64 bytes.
SINEW_API const SinewDataTypeMember SinewPWNGBT343332VertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewNormalUInt8Member, "BoneWeights", 4),
    Member(SinewUInt8Member, "BoneIndices", 4),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TextureCoordinates0", 2),
    {},
};

// Has no position or normal, so its 36 bytes can only accompany vertices that hold those
// elsewhere.
SINEW_API const SinewDataTypeMember SinewGBX333VertexType[] = {
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TangentBinormalCross", 3),
    {},
};

// Describes VertexWeightArrays, so the two must change together: SinewOneNormalizeWeights hands
// that struct to the conversion under this description. 256 floats and 256 indices make 2048
// bytes.
SINEW_API const SinewDataTypeMember SinewVertexWeightArraysType[] = {
    Member(SinewReal32Member, "BoneWeights", MaximumVertexBoneCount),
    Member(SinewUInt32Member, "BoneIndices", MaximumVertexBoneCount),
    {},
};

// Must match SpatialVertex member for member, 60 packed bytes, as ForEachSpatialVertex converts
// into that struct through it. The extern declaration in the header gives it external linkage,
// which a const at namespace scope would otherwise lack.
const SinewDataTypeMember SpatialVertexType[] = {
    Member(SinewReal32Member, "Position", 3),
    Member(SinewReal32Member, "Normal", 3),
    Member(SinewReal32Member, "Tangent", 3),
    Member(SinewReal32Member, "Binormal", 3),
    Member(SinewReal32Member, "TangentBinormalCross", 3),
    {},
};

} // namespace sinew
