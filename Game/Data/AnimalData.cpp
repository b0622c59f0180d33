/*
 * Answers questions about a species number from one static table and keeps the state of a single
 * animal record. File names of models, textures and animations are built from the table's keys and
 * rows, and the loaders pass them to the texture manager or the Sinew scene. Lookups go through
 * Find, which turns a number outside the table into null, and its callers turn null into a neutral
 * result. A record is first emptied by Clear or Reset, then SetSpecies gives it a species, a
 * texture variant and a nickname. Its condition lives in its AnimalProperties, which are cleared,
 * discharged and saved along with it.
 */
#include "Game/Data/AnimalData.h"

#include "Game/Data/Records/ModelData.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Text/TextManager.h"

#include <initializer_list>
#include <iterator>

namespace {

// One row of a species' animation list. Both strings are literals, so rows can be pointed at and
// handed out without anyone owning or freeing them.
struct AnimationRow
{
    // What GetAnimationRole returns. A role may be absent from a species' list: the two birds have
    // Flutter rows and no plain Walk.
    const char* role;
    // The file's base name without folder or extension: "Animal_Cat_Animation_Idle" is loaded as
    // Animal_Cat_Animation_Idle.sn2 from the animations folder.
    const char* name;
};

// Several roles may share one animation; the behaviour asks by role.
const AnimationRow BudgieAnimations[] = {
    { "Idle", "Animal_Budgie_Animation_Idle" },
    { "Idle2", "Animal_Budgie_Animation_Idle2" },
    { "Flutter", "Animal_Budgie_Animation_Flutter_Loop" },
    { "StartFlutter", "Animal_Budgie_Animation_Flutter_Start" },
    { "StopFlutter", "Animal_Budgie_Animation_Flutter_Stop" },
    { "DrinkEat", "Animal_Budgie_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_Budgie_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_Budgie_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "Animal_Budgie_Animation_Idle" },
    { "WalkWithCustomer", "Animal_Budgie_Animation_Idle" },
    { "SitDownWithCustomer", "Animal_Budgie_Animation_Idle" },
    { "SitIdleWithCustomer", "Animal_Budgie_Animation_Idle" },
    { "StandUpWithCustomer", "Animal_Budgie_Animation_Idle" },
};
// The customer roles name files of their own here, unlike those of the birds. There is a
// SitIdleWithCustomer row but no plain SitIdle.
const AnimationRow CatAnimations[] = {
    { "Idle", "Animal_Cat_Animation_Idle" },
    { "Idle2", "Animal_Cat_Animation_Idle2" },
    { "Walk", "Animal_Cat_Animation_Walk_Loop" },
    { "StartWalk", "Animal_Cat_Animation_Walk_Start" },
    { "StopWalk", "Animal_Cat_Animation_Walk_Stop" },
    { "SitDown", "Animal_Cat_Animation_SitDown" },
    { "StandUp", "Animal_Cat_Animation_StandUp" },
    { "DrinkEat", "Animal_Cat_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_Cat_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_Cat_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "Cat_IdleWithSmallAnimalCat" },
    { "WalkWithCustomer", "Cat_WalkLoopWithSmallAnimalCat_Loop" },
    { "SitDownWithCustomer", "Cat_SitDownWithSmallAnimalCat" },
    { "SitIdleWithCustomer", "Cat_SitIdleWithSmallAnimalCat" },
    { "StandUpWithCustomer", "Cat_StandUpWithSmallAnimalCat" },
};
// Same roles as the budgie: 13 rows that name 8 different files, because the five customer roles
// all reuse Idle.
const AnimationRow CockatooAnimations[] = {
    { "Idle", "Animal_Cockatoo_Animation_Idle" },
    { "Idle2", "Animal_Cockatoo_Animation_Idle2" },
    { "Flutter", "Animal_Cockatoo_Animation_Flutter_Loop" },
    { "StartFlutter", "Animal_Cockatoo_Animation_Flutter_Start" },
    { "StopFlutter", "Animal_Cockatoo_Animation_Flutter_Stop" },
    { "DrinkEat", "Animal_Cockatoo_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_Cockatoo_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_Cockatoo_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "Animal_Cockatoo_Animation_Idle" },
    { "WalkWithCustomer", "Animal_Cockatoo_Animation_Idle" },
    { "SitDownWithCustomer", "Animal_Cockatoo_Animation_Idle" },
    { "SitIdleWithCustomer", "Animal_Cockatoo_Animation_Idle" },
    { "StandUpWithCustomer", "Animal_Cockatoo_Animation_Idle" },
};
// The five customer roles reuse the dog's own idle, walk and sitting animations, so 20 rows name
// 15 different files.
const AnimationRow DogBigAnimations[] = {
    { "Idle", "Animal_DogBig_Animation_Idle" },
    { "Idle2", "Animal_DogBig_Animation_Idle2" },
    { "Walk", "Animal_DogBig_Animation_Walk_Loop" },
    { "StartWalk", "Animal_DogBig_Animation_Walk_Start" },
    { "StopWalk", "Animal_DogBig_Animation_Walk_Stop" },
    { "SitDown", "Animal_DogBig_Animation_SitDown" },
    { "SitIdle", "Animal_DogBig_Animation_SitIdle" },
    { "StandUp", "Animal_DogBig_Animation_StandUp" },
    { "DrinkEat", "Animal_DogBig_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_DogBig_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_DogBig_Animation_DrinkEat_Stop" },
    { "Run", "Animal_DogBig_Animation_Run_Loop" },
    { "StartRun", "Animal_DogBig_Animation_Run_Start" },
    { "StopRun", "Animal_DogBig_Animation_Run_Stop" },
    { "TakeBall", "Animal_DogBig_Animation_TakeBall" },
    { "IdleWithCustomer", "Animal_DogBig_Animation_Idle" },
    { "WalkWithCustomer", "Animal_DogBig_Animation_Walk_Loop" },
    { "SitDownWithCustomer", "Animal_DogBig_Animation_SitDown" },
    { "SitIdleWithCustomer", "Animal_DogBig_Animation_SitIdle" },
    { "StandUpWithCustomer", "Animal_DogBig_Animation_StandUp" },
};
// Has the same roles as the big dog, but its customer rows name five further files, so all 20 rows
// differ.
const AnimationRow DogSmallAnimations[] = {
    { "Idle", "Animal_DogSmall_Animation_Idle" },
    { "Idle2", "Animal_DogSmall_Animation_Idle2" },
    { "Walk", "Animal_DogSmall_Animation_Walk_Loop" },
    { "StartWalk", "Animal_DogSmall_Animation_Walk_Start" },
    { "StopWalk", "Animal_DogSmall_Animation_Walk_Stop" },
    { "SitDown", "Animal_DogSmall_Animation_SitDown" },
    { "SitIdle", "Animal_DogSmall_Animation_SitIdle" },
    { "StandUp", "Animal_DogSmall_Animation_StandUp" },
    { "DrinkEat", "Animal_DogSmall_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_DogSmall_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_DogSmall_Animation_DrinkEat_Stop" },
    { "Run", "Animal_DogSmall_Animation_Run_Loop" },
    { "StartRun", "Animal_DogSmall_Animation_Run_Start" },
    { "StopRun", "Animal_DogSmall_Animation_Run_Stop" },
    { "TakeBall", "Animal_DogSmall_Animation_TakeBall" },
    { "IdleWithCustomer", "DogSmall_IdleWithSmallAnimalDogSmall" },
    { "WalkWithCustomer", "DogSmall_WalkLoopWithSmallAnimalDogSmall_Loop" },
    { "SitDownWithCustomer", "DogSmall_SitDownWithSmallAnimalDogSmall" },
    { "SitIdleWithCustomer", "DogSmall_SitIdleWithSmallAnimalDogSmall" },
    { "StandUpWithCustomer", "DogSmall_StandUpWithSmallAnimalDogSmall" },
};
// Sitting down, sitting and standing up exist here only in the customer roles.
const AnimationRow GuineaPigAnimations[] = {
    { "Idle", "Animal_GuineaPig_Animation_Idle" },
    { "Idle2", "Animal_GuineaPig_Animation_Idle2" },
    { "Walk", "Animal_GuineaPig_Animation_Walk_Loop" },
    { "StartWalk", "Animal_GuineaPig_Animation_Walk_Start" },
    { "StopWalk", "Animal_GuineaPig_Animation_Walk_Stop" },
    { "DrinkEat", "Animal_GuineaPig_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_GuineaPig_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_GuineaPig_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "GuineaPig_IdleWithSmallAnimalGuineaPig" },
    { "WalkWithCustomer", "GuineaPig_WalkLoopWithSmallAnimalGuineaPig_Loop" },
    { "SitDownWithCustomer", "GuineaPig_SitDownWithSmallAnimalGuineaPig" },
    { "SitIdleWithCustomer", "GuineaPig_SitIdleWithSmallAnimalGuineaPig" },
    { "StandUpWithCustomer", "GuineaPig_StandUpWithSmallAnimalGuineaPig" },
};
const AnimationRow HamsterAnimations[] = {
    { "Idle", "Animal_Hamster_Animation_Idle" },
    { "Idle2", "Animal_Hamster_Animation_Idle2" },
    { "Walk", "Animal_Hamster_Animation_Walk_Loop" },
    { "StartWalk", "Animal_Hamster_Animation_Walk_Start" },
    { "StopWalk", "Animal_Hamster_Animation_Walk_Stop" },
    { "DrinkEat", "Animal_Hamster_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_Hamster_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_Hamster_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "Hamster_IdleWithSmallAnimalHamster" },
    { "WalkWithCustomer", "Hamster_WalkLoopWithSmallAnimalHamster_Loop" },
    { "SitDownWithCustomer", "Hamster_SitDownWithSmallAnimalHamster" },
    { "SitIdleWithCustomer", "Hamster_SitIdleWithSmallAnimalHamster" },
    { "StandUpWithCustomer", "Hamster_StandUpWithSmallAnimalHamster" },
};
const AnimationRow RabbitEarsDownAnimations[] = {
    { "Idle", "Animal_RabbitEarsDown_Animation_Idle" },
    { "Idle2", "Animal_RabbitEarsDown_Animation_Idle2" },
    { "Walk", "Animal_RabbitEarsDown_Animation_Walk_Loop" },
    { "StartWalk", "Animal_RabbitEarsDown_Animation_Walk_Start" },
    { "StopWalk", "Animal_RabbitEarsDown_Animation_Walk_Stop" },
    { "SitDown", "Animal_RabbitEarsDown_Animation_SitDown" },
    { "StandUp", "Animal_RabbitEarsDown_Animation_StandUp" },
    { "DrinkEat", "Animal_RabbitEarsDown_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_RabbitEarsDown_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_RabbitEarsDown_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "RabbitEarsDown_IdleWithSmallAnimalRabbitEarsDown" },
    { "WalkWithCustomer", "RabbitEarsDown_WalkLoopWithSmallAnimalRabbitEarsDown_Loop" },
    { "SitDownWithCustomer", "RabbitEarsDown_SitDownWithSmallAnimalRabbitEarsDown" },
    { "SitIdleWithCustomer", "RabbitEarsDown_SitIdleWithSmallAnimalRabbitEarsDown" },
    { "StandUpWithCustomer", "RabbitEarsDown_StandUpWithSmallAnimalRabbitEarsDown" },
};
// The two rabbits have the same roles but separate files, so they need separate rows in the
// species table although the player sees one name for both.
const AnimationRow RabbitEarsUpAnimations[] = {
    { "Idle", "Animal_RabbitEarsUp_Animation_Idle" },
    { "Idle2", "Animal_RabbitEarsUp_Animation_Idle2" },
    { "Walk", "Animal_RabbitEarsUp_Animation_Walk_Loop" },
    { "StartWalk", "Animal_RabbitEarsUp_Animation_Walk_Start" },
    { "StopWalk", "Animal_RabbitEarsUp_Animation_Walk_Stop" },
    { "SitDown", "Animal_RabbitEarsUp_Animation_SitDown" },
    { "StandUp", "Animal_RabbitEarsUp_Animation_StandUp" },
    { "DrinkEat", "Animal_RabbitEarsUp_Animation_DrinkEat_Loop" },
    { "StartDrinkEat", "Animal_RabbitEarsUp_Animation_DrinkEat_Start" },
    { "StopDrinkEat", "Animal_RabbitEarsUp_Animation_DrinkEat_Stop" },
    { "IdleWithCustomer", "RabbitEarsUp_IdleWithSmallAnimalRabbitEarsUp" },
    { "WalkWithCustomer", "RabbitEarsUp_WalkLoopWithSmallAnimalRabbitEarsUp_Loop" },
    { "SitDownWithCustomer", "RabbitEarsUp_SitDownWithSmallAnimalRabbitEarsUp" },
    { "SitIdleWithCustomer", "RabbitEarsUp_SitIdleWithSmallAnimalRabbitEarsUp" },
    { "StandUpWithCustomer", "RabbitEarsUp_StandUpWithSmallAnimalRabbitEarsUp" },
};

// Everything the code knows about one species. It holds only numbers and pointers to static data,
// which lets the whole table be built and checked at compile time.
struct SpeciesEntry
{
    Species species;
    const char* key;
    // A count, not a highest index: 3 means variants 0 to 2, the textures lettered A, B and C.
    int textureVariants;
    // Start of the species' nickname range. With twenty texts each, the budgie's 110100 covers
    // 110100 to 110119, clear of the cat's range at 110200.
    int firstNickname;
    // The array's length is lost once it is held as a pointer, so animationCount has to travel
    // with it.
    const AnimationRow* animations;
    int animationCount;
};

// Takes the row array by name so that std::size still sees an array and not a pointer. The count
// therefore follows the array when animation rows are added or removed.
#define SPECIES(species, key, variants, firstNickname, rows)                                                           \
    {                                                                                                                  \
        species, key, variants, firstNickname, rows, int(std::size(rows))                                              \
    }
// A row's position is its species number, since Find indexes the table directly with it. New rows
// must go where the enum puts their species.
constexpr SpeciesEntry SpeciesTable[] = {
    SPECIES(Species::Budgie, "Budgie", 3, 110100, BudgieAnimations),
    SPECIES(Species::Cat, "Cat", 4, 110200, CatAnimations),
    SPECIES(Species::Cockatoo, "Cockatoo", 3, 110300, CockatooAnimations),
    SPECIES(Species::DogBig, "DogBig", 3, 110400, DogBigAnimations),
    SPECIES(Species::DogSmall, "DogSmall", 2, 110500, DogSmallAnimations),
    SPECIES(Species::GuineaPig, "GuineaPig", 3, 110600, GuineaPigAnimations),
    SPECIES(Species::Hamster, "Hamster", 2, 110700, HamsterAnimations),
    SPECIES(Species::RabbitEarsDown, "RabbitEarsDown", 3, 110800, RabbitEarsDownAnimations),
    SPECIES(Species::RabbitEarsUp, "RabbitEarsUp", 3, 110900, RabbitEarsUpAnimations),
};
#undef SPECIES
// Stops the build when the table and the enum drift apart. Otherwise a misplaced row would quietly
// give one species the model, textures and nicknames of another.
static_assert(
    [] {
        for (int i = 0; i < int(std::size(SpeciesTable)); ++i) {
            // Swapping the cat and cockatoo rows, for example, fails at i = 1, where Species(1) is
            // Cat.
            if (SpeciesTable[i].species != Species(i))
                return false;
        }
        // The loop visits only rows that exist, so it cannot notice a species that was added to
        // the enum without a row. Comparing the sizes does.
        return std::size(SpeciesTable) == size_t(Species::Count);
    }(),
    "one row per species, in the order of Species");

// Each species has twenty nickname texts; the horses' range follows them.
constexpr int NicknamesPerSpecies = 20;
// Horses have no row in the table, so their range has its own constant, which GetFirstNicknameId
// returns for HorseSpecies.
constexpr int HorseFirstNickname = 111000;

// The single gate between a species number and the table. The pointer refers to static data and
// stays valid, but it is null for any number outside 0 to 8, so callers must test it.
const SpeciesEntry* Find(int species)
{
    // Both special numbers end up as null: HorseSpecies is -1 and NoSpecies is 9, one past the
    // last row.
    return species >= 0 && species < AnimalData::SpeciesCount ? &SpeciesTable[species] : nullptr;
}

} // namespace

const char* AnimalData::GetSpeciesKey(int species)
{
    const SpeciesEntry* entry = Find(species);
    // An empty string instead of null, because callers pass the key straight into a %s format.
    return entry != nullptr ? entry->key : "";
}

int AnimalData::GetTextureVariantCount(int species)
{
    const SpeciesEntry* entry = Find(species);
    // Zero makes the texture loops of an unknown species run no times at all.
    return entry != nullptr ? entry->textureVariants : 0;
}

int AnimalData::GetFirstNicknameId(int species)
{
    // Must be asked before Find: -1 lies outside the table and would otherwise come back as
    // NoNickname.
    if (species == HorseSpecies)
        return HorseFirstNickname;
    const SpeciesEntry* entry = Find(species);
    return entry != nullptr ? entry->firstNickname : NoNickname;
}

int AnimalData::GetLastNicknameId(int species)
{
    const int first = GetFirstNicknameId(species);
    // The result is the last id inside the range: 110200 + 20 - 1 = 110219 for the cat. NoNickname
    // is passed on unchanged, so no range is ever counted from it.
    return first == NoNickname ? NoNickname : first + NicknamesPerSpecies - 1;
}

int AnimalData::GetSpeciesNameId(int species)
{
    // Both rabbits go by one name.
    if (IsRabbit(species))
        return BothRabbitsNameText;
    // The enum order also fixes the order of the name texts: Budgie gives 110000 and Hamster,
    // number 6, gives 110006.
    return FirstSpeciesNameText + species;
}

String AnimalData::GetModelFileName(int species)
{
    // The key is part of the file name: DogBig gives Animal_DogBig.sn2. Changing a key in the
    // table therefore means renaming the species' files.
    return String::FromFormat("<CP>/models/Animal_%s.sn2", GetSpeciesKey(species));
}

String AnimalData::GetTextureFileName(int species, int variant)
{
    // Variants are lettered; a number past the alphabet names variant A.
    if (variant < 0 || variant >= LetterCount) {
        Debug::Warning("AnimalData: texture variant %d has no letter, using A\n", variant);
        // The -1 that Clear leaves in a record ends here too, so a record without a drawn variant
        // still names a texture. For valid numbers the letter follows from the offset: variant 2
        // of the cat is Animal_Cat_C.tga.
        variant = 0;
    }
    return String::FromFormat("<CP>/models_textures/Animal_%s_%c.tga", GetSpeciesKey(species), char('A' + variant));
}

int AnimalData::LoadSpeciesTextures(int species)
{
    const int variants = GetTextureVariantCount(species);
    // Held until ReleaseSpeciesTextures gives them back by name.
    for (int variant = 0; variant < variants; ++variant)
        TextureManager::Instance()->LoadTextureIfPresent(GetTextureFileName(species, variant).CStr(), 1);
    // This is the number of variants in the table, not of files found. The result of each single
    // load is ignored, so an absent texture does not lower it.
    return variants;
}

// Builds the same names as LoadSpeciesTextures, so each release matches one load. Call the two in
// pairs for a species.
int AnimalData::ReleaseSpeciesTextures(int species)
{
    const int variants = GetTextureVariantCount(species);
    for (int variant = 0; variant < variants; ++variant)
        TextureManager::Instance()->Release(GetTextureFileName(species, variant).CStr());
    return variants;
}

bool AnimalData::LoadSpeciesModel(int species)
{
    const char* key = GetSpeciesKey(species);
    // The model's root bone serves as the sign that the model is already in the scene. A second
    // call for the same species then returns false without touching the file, so false does not by
    // itself mean a failed load.
    if (Anim::Sinew::Instance()->HasModelTemplate(String::FromFormat("%s_SinewRootBone", key).CStr()))
        return false;
    return Anim::Sinew::Instance()->LoadFile(GetModelFileName(species).CStr(), 1, false) != nullptr;
}

int AnimalData::LoadSpeciesAnimations(int species)
{
    const SpeciesEntry* entry = Find(species);
    if (entry == nullptr)
        return 0;
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (int row = 0; row < entry->animationCount; ++row) {
        const String path = String::FromFormat("<CP>/animations/%s.sn2", entry->animations[row].name);
        // Asked for every row because rows can share a file: once the budgie's Idle is loaded, its
        // five customer rows find it there. The scene is asked by the registered name that
        // ModelData derives from the path, not by the path itself.
        if (!scene->HasAnimation(ModelData::GetRegisteredName(path).CStr()))
            scene->LoadFile(path.CStr(), 0, true);
    }
    // Counts all rows, including those whose file was already loaded or is shared, so the budgie
    // gives 13 on every call.
    return entry->animationCount;
}

// The false marks the properties as not belonging to a horse, which lets cleanliness decay and be
// restored by cleaning. Clear then gives the remaining fields their first values.
AnimalData::AnimalData()
    : Properties(false)
{
    Clear();
}

void AnimalData::Clear()
{
    // Reset leaves the texture variant, the case value and the property floors alone, so Clear
    // deals with those itself afterwards.
    Reset();
    // Not a valid variant; it stands until SetSpecies draws one.
    TextureVariant = -1;
    caseValue = 0;
    // A record starts over without the floors of an earlier stay.
    Properties.ClearMinimums();
    // Has to follow ClearMinimums. Values are raised to their minimum when set, so an old floor of
    // 0.25 would turn a drawn 0.1 into 0.25.
    Properties.RandomizeNewInpatient();
}

void AnimalData::Reset()
{
    NicknameId = NoNickname;
    // This is what frees the record: HasSpecies is false from here on, and table lookups by this
    // species find nothing.
    SpeciesIndex = NoSpecies;
    LocationIndex = NoHouse;
    CageIndex = -1;
    DiseaseIndex = -1;
    InpatientDaysRemaining = 0;
    caseStage = 0;
    diseaseTextId = 0;
    // Values fall to their minimums, which are kept here. After a discharge they stop at those
    // floors and not at 0.
    Properties.ClearValues();
}

void AnimalData::SetSpecies(int species)
{
    // Only NoSpecies asks for a draw, and RandomInt picks among the table's nine rows. Any other
    // number is stored as given.
    SpeciesIndex = species == NoSpecies ? RandomInt(SpeciesCount) : species;
    // Comes after the species is settled, because the number of variants depends on it: four for a
    // cat, two for a small dog.
    TextureVariant = RandomInt(GetTextureVariantCount(SpeciesIndex));
    // The last text of the range is left to the free-name list.
    if (NicknameId == NoNickname)
        NicknameId = RandomRange(GetFirstNicknameId(SpeciesIndex), GetLastNicknameId(SpeciesIndex));
}

void AnimalData::PassInpatientDay()
{
    // A record already at 0 stops here. Discharge thus runs only on the step from 1 to 0, and the
    // floors it sets are not taken again from lower values on later days.
    if (InpatientDaysRemaining < 1)
        return;
    --InpatientDaysRemaining;
    if (InpatientDaysRemaining == 0)
        Properties.Discharge();
}

String AnimalData::GetSpeciesName() const
{
    return TextManager::Instance()->GetText(GetSpeciesNameId(SpeciesIndex));
}

String AnimalData::GetNickname() const
{
    return TextManager::Instance()->GetText(NicknameId);
}

String AnimalData::GetRootBoneName() const
{
    // The same pattern that LoadSpeciesModel looks for in the scene, so the two must change
    // together.
    return String::FromFormat("%s_SinewRootBone", GetSpeciesKey(SpeciesIndex));
}

int AnimalData::GetAnimationCount() const
{
    const SpeciesEntry* entry = Find(SpeciesIndex);
    return entry != nullptr ? entry->animationCount : 0;
}

const char* AnimalData::GetAnimationRole(int row) const
{
    // The row check covers the species as well: without a table row the count is 0, no row passes,
    // and Find's null is never followed.
    return row >= 0 && row < GetAnimationCount() ? Find(SpeciesIndex)->animations[row].role : "";
}

String AnimalData::GetAnimationFileName(int row) const
{
    if (row < 0 || row >= GetAnimationCount())
        return String();
    return String::FromFormat("<CP>/animations/%s.sn2", Find(SpeciesIndex)->animations[row].name);
}

void AnimalData::Serialize(Serializer& serializer, const char* name)
{
    // Fields are stored under these keys, so renaming a key cuts the link to existing data. The
    // case value, the case stage and the diagnosis text are not part of it.
    serializer.BeginGroup("AnimalData", name);
    serializer.SerializeInt("Nickname ID", NicknameId);
    serializer.SerializeInt("Species", SpeciesIndex);
    serializer.SerializeInt("Texture Variant", TextureVariant);
    serializer.SerializeInt("Location", LocationIndex);
    serializer.SerializeInt("CageIndex", CageIndex);
    serializer.SerializeInt("DiseaseIndex", DiseaseIndex);
    serializer.SerializeInt("InpatientDaysRemaining", InpatientDaysRemaining);
    serializer.SerializeObject("Properties", Properties);
    serializer.EndGroup();
}

void AnimalData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("AnimalData");
    // The archive gets bare numbers without names, so a field is known only by its position.
    // Reordering, adding or dropping one would shift everything after it in existing saves.
    for (int* field : { &NicknameId, &SpeciesIndex, &TextureVariant, &LocationIndex, &CageIndex, &DiseaseIndex,
             &InpatientDaysRemaining })
        archive.SerializeInt(*field);
    // Belongs inside the chunk, after the record's own numbers; loading and saving run through
    // this same sequence.
    Properties.SerializeSave(archive);
    archive.EndChunk();
}
