#include "Game/Data/Records/AvatarData.h"

#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include <initializer_list>

namespace {

const char* const BaseNames[AvatarData::BaseCount] = { "louise", "thelma", "james", "john" };

// Female parts 0..25, male parts 26..51. The boots use the sports-shoe
// mesh with their own texture, and both straw-hat lengths share one mesh.
const char* const MeshParts[] = {
    "head",
    "body_doctorscoat",
    "body_tshirt",
    "body_pullover",
    "body_jacket",
    "body_blouse",
    "legs_jeans",
    "legs_ridingtrousers",
    "legs_workingtrousers",
    "legs_sportstrousers",
    "legs_seventiestrousers",
    "shoes_sports",
    "shoes_loafers",
    "shoes_sports",
    "shoes_ridingboots",
    "shoes_rainboots",
    "cowboyhat_long",
    "cowboyhat_medium",
    "strawhat_long",
    "strawhat_long",
    "helmet_long",
    "helmet_medium",
    "cap_long",
    "cap_medium",
    "hair_long",
    "hair_medium",
    // male
    "head",
    "body_doctorscoat",
    "body_tshirt",
    "body_pullover",
    "body_jacket",
    "body_blouse",
    "legs_jeans",
    "legs_ridingtrousers",
    "legs_workingtrousers",
    "legs_sportstrousers",
    "legs_seventiestrousers",
    "shoes_sports",
    "shoes_loafers",
    "shoes_sports",
    "shoes_ridingboots",
    "shoes_rainboots",
    "cowboyhat_medium",
    "cowboyhat_short",
    "strawhat_medium",
    "strawhat_medium",
    "helmet_medium",
    "helmet_short",
    "cap_medium",
    "cap_short",
    "hair_medium",
    "hair_short",
};

const char* const TextureParts[] = {
    "head_caucasian",
    "head_latin",
    "head_asian",
    "skin_caucasian",
    "skin_latin",
    "skin_asian",
    "hair_blonde",
    "hair_brunette",
    "hair_red",
    "hair_black",
    "doctorscoat_A",
    "doctorscoat_B",
    "doctorscoat_C",
    "tshirt_A",
    "tshirt_B",
    "tshirt_C",
    "pullover_A",
    "pullover_B",
    "pullover_C",
    "jacket_A",
    "jacket_B",
    "jacket_C",
    "blouse_A",
    "blouse_B",
    "blouse_C",
    "jeans_A",
    "jeans_B",
    "jeans_C",
    "ridingtrousers_A",
    "ridingtrousers_B",
    "ridingtrousers_C",
    "workingtrousers_A",
    "workingtrousers_B",
    "workingtrousers_C",
    "sportstrousers_A",
    "sportstrousers_B",
    "sportstrousers_C",
    "seventiestrousers_A",
    "seventiestrousers_B",
    "seventiestrousers_C",
    "sportshoes_A",
    "sportshoes_B",
    "sportshoes_C",
    "loafers_A",
    "loafers_B",
    "loafers_C",
    "boots_A",
    "boots_B",
    "boots_C",
    "ridingboots_A",
    "ridingboots_B",
    "ridingboots_C",
    "rainboots_A",
    "rainboots_B",
    "rainboots_C",
    "cowboyhat_A",
    "cowboyhat_B",
    "cowboyhat_C",
    "strawhat_A",
    "strawhat_B",
    "strawhat_C",
    "helmet_A",
    "helmet_B",
    "helmet_C",
    "cap_A",
    "cap_B",
    "cap_C",
};

constexpr int MeshPartCount = int(sizeof(MeshParts) / sizeof(MeshParts[0])) / 2;
constexpr int TexturePartCount = int(sizeof(TextureParts) / sizeof(TextureParts[0]));

// Heads, hats and hair are made for each base; the clothes fit every base
// of a gender.
String BasePrefix(int base, bool ownToBase)
{
    return ownToBase && base >= 0 && base < AvatarData::BaseCount ? String::FromFormat("_%s", BaseNames[base])
                                                                  : String();
}

// A part index outside its table gives an empty name.
bool ValidPart(int part, int count)
{
    return part >= 0 && part < count;
}

} // namespace

void AvatarData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AvatarData", name);
    serializer.EndGroup();
}

void AvatarData::Clear()
{
    *this = AvatarData();
}

void AvatarData::Randomize()
{
    base = RandomInt(4);
    hairLength = RandomInt(2);
    hairColour = RandomInt(4);
    headType = RandomInt(3);
    topType = RandomInt(5);
    topVariant = RandomInt(3);
    trousersType = RandomInt(5);
    trousersVariant = RandomInt(3);
    shoesType = RandomInt(5);
    shoesVariant = RandomInt(3);
    // Half of the avatars go bareheaded.
    if ((RandomRaw() & 1) != 0) {
        hatType = 0;
        hatVariant = 0;
    } else {
        hatType = RandomInt(5);
        hatVariant = RandomInt(3);
    }
}

String AvatarData::BuildModelFile(int base, int meshPart)
{
    if (!ValidPart(meshPart, MeshPartCount))
        return String();
    const int part = IsMale(base) ? meshPart + MalePartOffset : meshPart;
    return String::FromFormat("%s%s%s%s%s", "<CP>/models/Avatar", IsMale(base) ? "_male" : "_female",
        BasePrefix(base, IsHeadMesh(meshPart) || IsHatMesh(meshPart) || IsHairMesh(meshPart)).CStr(),
        String::FromFormat("_%s", MeshParts[part]).CStr(), ".sn2");
}

String AvatarData::BuildMeshName(int base, int meshPart)
{
    if (!ValidPart(meshPart, MeshPartCount))
        return String();
    const int part = IsMale(base) ? meshPart + MalePartOffset : meshPart;
    return String::FromFormat("%s%s%s%s%s", "Avatar", IsMale(base) ? "_male" : "_female",
        BasePrefix(base, IsHeadMesh(meshPart) || IsHatMesh(meshPart) || IsHairMesh(meshPart)).CStr(),
        String::FromFormat("_%s", MeshParts[part]).CStr(), "Shape");
}

String AvatarData::BuildTextureFile(int base, int texturePart)
{
    if (!ValidPart(texturePart, TexturePartCount))
        return String();
    return String::FromFormat("%s%s%s%s%s", "<CP>/models_textures/", IsMale(base) ? "Male" : "Female",
        BasePrefix(base, IsHeadTexture(texturePart) || IsSkinTexture(texturePart)).CStr(),
        String::FromFormat("_%s", TextureParts[texturePart]).CStr(), ".tga");
}

int AvatarData::GetHairMeshPart() const
{
    // Hair (24, 25) or, with a hat, the hat's pair from 16 on.
    const int first = hatType == 0 ? 24 : 16 + (hatType - 1) * 2;
    return first + hairLength;
}

String AvatarData::GetNameText() const
{
    return TextManager::Instance()->GetText(201100 + base);
}

String AvatarData::GetHatTextureFile() const
{
    return hatType == 0 ? String() : BuildTextureFile(base, hatType * 3 + hatVariant + 52);
}

int AvatarData::ClothingPart(int first, int type)
{
    return type >= 0 && type <= 4 ? first + type : -1;
}

String AvatarData::GetBodyModelFile() const
{
    return BuildModelFile(base, ClothingPart(1, topType));
}

String AvatarData::GetBodyMeshName() const
{
    return BuildMeshName(base, ClothingPart(1, topType));
}

String AvatarData::GetLegsModelFile() const
{
    return BuildModelFile(base, ClothingPart(6, trousersType));
}

String AvatarData::GetLegsMeshName() const
{
    return BuildMeshName(base, ClothingPart(6, trousersType));
}

String AvatarData::GetShoesModelFile() const
{
    return BuildModelFile(base, ClothingPart(11, shoesType));
}

String AvatarData::GetShoesMeshName() const
{
    return BuildMeshName(base, ClothingPart(11, shoesType));
}

void AvatarData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("AvatarData");
    for (int* part : { &base, &hairLength, &hairColour, &headType, &topType, &topVariant, &trousersType,
             &trousersVariant, &shoesType, &shoesVariant, &hatType, &hatVariant })
        archive.SerializeInt(*part);
    archive.EndChunk();
}
