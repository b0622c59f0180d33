/*
 * Turns the numbers that describe an avatar's look into the names of its model files, meshes and
 * textures, and also draws, saves and repairs those numbers. The getters work out a part index
 * from a type, length or variant and pass it to a Build function, which joins gender, base and
 * part into one name. The Choices table drives drawing, saving and repairing, so these agree on
 * fields, order and ranges. The part tables are read by position, so moving an entry means
 * changing the index arithmetic that leads to it.
 */
#include "Game/Data/Records/AvatarData.h"

#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Text/TextManager.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by the base number. If BaseCount grew without a new name here, the last entry would be a
// null pointer and still compile.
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

// Both genders share these indices, unlike the mesh parts. From index 10 on, each garment has
// three entries in the order A, B, C, and the hats start at 55; GetHatTextureFile counts on both.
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

// Half the table, 26, because callers number parts without regard to gender and the Build
// functions add the male offset. Both halves must therefore keep the same kind of part at the same
// place.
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

// The twelve numbers in their order, with how many values each takes.
struct Choice
{
    const char* name;
    // A pointer to member lets one loop reach each number of any avatar.
    int AvatarData::*field;
    int count;
};

// The order is also the order in the save, and the two hat rows must stay last because Randomize
// splits them off by HatChoices.
constexpr Choice Choices[] = {
    { "avatar base", &AvatarData::base, AvatarData::BaseCount },
    { "avatar hair length", &AvatarData::hairLength, 2 },
    { "avatar hair colour", &AvatarData::hairColour, 4 },
    { "avatar head type", &AvatarData::headType, 3 },
    { "avatar top type", &AvatarData::topType, 5 },
    { "avatar top variant", &AvatarData::topVariant, 3 },
    { "avatar trousers type", &AvatarData::trousersType, 5 },
    { "avatar trousers variant", &AvatarData::trousersVariant, 3 },
    { "avatar shoes type", &AvatarData::shoesType, 5 },
    { "avatar shoes variant", &AvatarData::shoesVariant, 3 },
    { "avatar hat type", &AvatarData::hatType, 5 },
    { "avatar hat variant", &AvatarData::hatVariant, 3 },
};
constexpr int HatChoices = 2;

} // namespace

void AvatarData::Serialize(Serializer& serializer, const char* name)
{
    // The group stays empty: the look is not kept in settings, and its numbers go through
    // SerializeSave.
    serializer.BeginGroup("AvatarData", name);
    serializer.EndGroup();
}

void AvatarData::Clear()
{
    *this = AvatarData();
}

void AvatarData::Randomize()
{
    // Draws one field within the count of its row, so a changed count in Choices takes effect here
    // too.
    const auto drawn = [this](const Choice& choice) { this->*choice.field = RandomInt(choice.count); };
    std::for_each(std::begin(Choices), std::end(Choices) - HatChoices, drawn);
    // Half of the avatars go bareheaded.
    if ((RandomRaw() & 1) != 0) {
        // The variant is cleared along with the type, so a bareheaded avatar carries no leftover
        // hat colour.
        hatType = 0;
        hatVariant = 0;
    } else {
        // The type is drawn from its whole range, 0 included, so this branch can also end without
        // a hat.
        std::for_each(std::end(Choices) - HatChoices, std::end(Choices), drawn);
    }
}

String AvatarData::BuildModelFile(int base, int meshPart)
{
    // The check comes before the male offset is added: part 26 would otherwise become 52 for a
    // male base, one past the table.
    if (!ValidPart(meshPart, MeshPartCount))
        return String();
    const int part = IsMale(base) ? meshPart + MalePartOffset : meshPart;
    // The head, hat and hair tests take the part before the offset, so one numbering serves both
    // genders. A female "louise" head gives "<CP>/models/Avatar_female_louise_head.sn2", while a
    // doctor's coat leaves the base name out. The temporary strings live until the whole
    // expression ends, so their CStr pointers hold during the call.
    return String::FromFormat("%s%s%s%s%s", "<CP>/models/Avatar", IsMale(base) ? "_male" : "_female",
        BasePrefix(base, IsHeadMesh(meshPart) || IsHatMesh(meshPart) || IsHairMesh(meshPart)).CStr(),
        String::FromFormat("_%s", MeshParts[part]).CStr(), ".sn2");
}

// Builds the mesh name by the same steps as BuildModelFile, so that a file and the mesh inside it
// stay paired; a change to one naming scheme needs the same change in the other.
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
    // No offset is added, as gender shows only in the prefix: part 25 on a female base gives
    // "<CP>/models_textures/Female_jeans_A.tga".
    return String::FromFormat("%s%s%s%s%s", "<CP>/models_textures/", IsMale(base) ? "Male" : "Female",
        BasePrefix(base, IsHeadTexture(texturePart) || IsSkinTexture(texturePart)).CStr(),
        String::FromFormat("_%s", TextureParts[texturePart]).CStr(), ".tga");
}

int AvatarData::GetHairMeshPart() const
{
    // Hair (24, 25) or, with a hat, the hat's pair from 16 on.
    const int first = hatType == 0 ? 24 : 16 + (hatType - 1) * 2;
    // Each pair lists the longer cut first, so length 0 is the longer one. Hat type 2 with length
    // 1 gives 16 + 2 + 1 = 19, the second straw hat entry.
    return first + hairLength;
}

String AvatarData::GetNameText() const
{
    // The names must stay consecutive in the texts, in the order of the bases: 201100 for base 0
    // up to 201103 for base 3.
    return TextManager::Instance()->GetText(201100 + base);
}

String AvatarData::GetHatTextureFile() const
{
    // Type 1, variant 0 gives 3 + 0 + 52 = 55, "cowboyhat_A", and type 4, variant 2 gives 66,
    // "cap_C", the last entry.
    return hatType == 0 ? String() : BuildTextureFile(base, hatType * 3 + hatVariant + 52);
}

int AvatarData::ClothingPart(int first, int type)
{
    // A type out of range becomes -1, which the Build functions answer with an empty name. Without
    // the check, top type 5 would give part 6, a pair of jeans, as the body.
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
    // Shoes fill parts 11 to 15, so type 2, the boots, gives 13, which shares the file of type 0.
    return BuildModelFile(base, ClothingPart(11, shoesType));
}

String AvatarData::GetShoesMeshName() const
{
    return BuildMeshName(base, ClothingPart(11, shoesType));
}

void AvatarData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("AvatarData");
    // The numbers go in without names, so only their order tells them apart; reordering Choices
    // would mix up the fields of existing saves.
    for (const Choice& choice : Choices)
        archive.SerializeInt(this->*choice.field);
    archive.EndChunk();
}

void AvatarData::RepairLoaded()
{
    // The getters do not check variants themselves: hat type 1 with variant 3 would give texture
    // 58, a straw hat. Each field is therefore held to its row's range, such as 0 to 3 for hair
    // colour.
    for (const Choice& choice : Choices)
        RepairLoadedValue(this->*choice.field, 0, choice.count - 1, 0, choice.name);
}
