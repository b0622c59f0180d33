/*
 * Holds one horse's state and works out which model and texture files show it. The look starts
 * from catalogIndex: HorseCatalog gives a model and a coat number, BodyModelOf and CoatOf bring
 * them into the range of the tables here, and the getters pick file, mesh or texture from those
 * tables. The static list builders walk the catalogue's file horses, so loading and releasing
 * depend on the catalogue being filled. Care, illness and feeding state is kept beside this and
 * does not affect the body or the coat.
 */
#include "Game/Data/HorseData.h"

#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseCatalog.h"
#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Text/TextManager.h"

#include <set>

namespace {

// A mesh name belongs to the file in the same row, so the file and mesh getters of a part must
// choose the same row.
struct Piece
{
    const char* file;
    const char* mesh;
};

// Rows 0 and 1: the Hannoverian body and its teeth; no other body has rows.
const Piece BodyPieces[] = {
    { "<CP>/models/Horse_Hannoverian.sn2", "Hann_bodyShape" },
    { "<CP>/models/Horse_Hannoverian.sn2", "Hann_teethShape" },
};
const Piece ManeBraided = { "<CP>/models/Horse_ManeBraid.sn2", "Mane_braidedShape" };
const Piece ManeLong = { "<CP>/models/Horse_Hannoverian_ManeLong.sn2", "Mane_longShape" };
const Piece TailBraided = { "<CP>/models/Horse_TailBraid.sn2", "Tail_braidedShape" };
const Piece TailLong = { "<CP>/models/Horse_Hannoverian_TailLong.sn2", "Tail_longShape" };
const Piece SaddlePiece = { "<CP>/models/Horse_Hannoverian_Saddle.sn2", "SaddleShape" };
const Piece BlanketPiece = { "<CP>/models/Horse_Hannoverian_BlanketA.sn2", "HannoBlanketAShape" };
const char* const TackModelFile = "<CP>/models/Tack_Generic_Model_alltogether.sn2";

struct Coat
{
    const char* name;
    const char* full;
    const char* low;
    const char* mane;
};

// A row's position is the coat number that catalogue entries store, so new coats belong at the
// end; moving a row would recolour existing horses.
const Coat Coats[HorseData::CoatCount] = {
    { "Horse_Black_Socks", "<CP>/models_textures/Horse_Black_Socks.tga",
        "<CP>/models_textures/Horse_Black_Socks_low.tga", "<CP>/models_textures/horse_mane_black.tga" },
    { "Horse_Brown_Pinto", "<CP>/models_textures/Horse_Brown_Pinto.tga",
        "<CP>/models_textures/Horse_Brown_Pinto_low.tga", "<CP>/models_textures/horse_mane_brown.tga" },
    { "Horse_Red_Strip", "<CP>/models_textures/Horse_Red_Strip.tga", "<CP>/models_textures/Horse_Red_Strip_low.tga",
        "<CP>/models_textures/horse_mane_red.tga" },
    // The palomino wears the black mane; the white mane file has no coat.
    { "Horse_White_Palomino", "<CP>/models_textures/Horse_White.tga", "<CP>/models_textures/Horse_White_low.tga",
        "<CP>/models_textures/horse_mane_black.tga" },
};

// Place 0 stands for no saddle, the value CheckedTack falls back to.
const char* const SaddleTextures[HorseData::SaddleCount] = { "", "<CP>/models_textures/SaddleBrownBlack.tga",
    "<CP>/models_textures/SaddleBlack.tga", "<CP>/models_textures/SaddleWhiteBrown.tga" };
const char* const BlanketTextures[HorseData::BlanketCount] = { "", "<CP>/models_textures/blanketB.tga" };

// A tack index outside its table shows no tack.
int CheckedTack(int value, int count, const char* what)
{
    if (value >= 0 && value < count)
        return value;
    Debug::Warning("HorseData: %s %d does not exist, showing none\n", what, value);
    return 0;
}

} // namespace

HorseData::HorseData()
    : properties(true)
{
    Reset();
}

// The default constructor runs first, so its Reset cannot wipe the name and index set here.
HorseData::HorseData(const String& name, int index)
    : HorseData()
{
    SetName(name);
    catalogIndex = index;
}

// Names set here pass through GameData::CapName. Reset and the two serializers write horseName
// directly and skip that step.
void HorseData::SetName(const String& name)
{
    horseName = GameData::CapName(name);
}

void HorseData::SetRandomName()
{
    SetName(TextManager::Instance()->GetText(RandomRange(111000, 111020), 0));
}

// Gives the record id -1 and catalogue index -1. The properties are filled by
// RandomizeNewInpatient rather than blanked, so a caller who wants an empty record calls Clear
// afterwards.
void HorseData::Reset()
{
    UniqueId = -1;
    dailyFlag = false;
    horseName = "UNSET NAME";
    daysOwned = 0;
    daysWorking = 0;
    Price = 100;
    timeToEat = 0.0f;
    currentFoodType = 0;
    fedToday = false;
    readyAtDayStart = true;
    catalogIndex = -1;
    saddle = 0;
    blanket = 0;
    location = InStall;
    locationInfo = 0;
    isTreated = false;
    treatmentCount = 0;
    isRecovering = false;
    isBraided = false;
    blanketed = false;
    ClearStars();
    isValid = false;
    DiseaseIndex = -1;
    diseaseTextId = 0;
    InpatientDaysRemaining = 0;
    caseStage = 0;
    properties.RandomizeNewInpatient();
}

// Blanks the name and the properties only; the id, location and all other fields stay.
void HorseData::Clear()
{
    horseName.Clear();
    properties.ClearValues();
}

// The daily marks fedToday and readyAtDayStart are not part of the group, so reading leaves them
// as they were.
void HorseData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("HorseData", name);
    serializer.SerializeInt("UniqueId", UniqueId);
    serializer.SerializeString("horseName", horseName);
    serializer.SerializeInt("daysOwned", daysOwned);
    serializer.SerializeInt("daysWorking", daysWorking);
    serializer.SerializeInt("Price", Price);
    serializer.SerializeInt("catalogIndex", catalogIndex);
    serializer.SerializeInt("saddle", saddle);
    serializer.SerializeInt("blanket", blanket);
    serializer.SerializeInt("location", location);
    serializer.SerializeInt("locationInfo", locationInfo);
    serializer.SerializeBool("is treated", isTreated);
    serializer.SerializeInt("treatment count", treatmentCount);
    serializer.SerializeBool("is recovering", isRecovering);
    serializer.SerializeBool("isValid", isValid);
    serializer.SerializeFloat("timeToEat", timeToEat);
    serializer.SerializeInt("currentFoodType", currentFoodType);
    serializer.SerializeBool("isBraided", isBraided);
    serializer.SerializeBool("Star Hygiene", starHygiene.on);
    serializer.SerializeBool("Star Hygiene Hoof", starHygieneHoof.on);
    serializer.SerializeBool("Star Stress", starStress.on);
    serializer.SerializeInt("DiseaseIndex", DiseaseIndex);
    serializer.SerializeInt("InpatientDaysRemaining", InpatientDaysRemaining);
    properties.Serialize(serializer, name);
    serializer.EndGroup();
}

// A new meal restarts the timer at the full eating time; time left from the last meal is not
// added.
void HorseData::StartEating(int foodType)
{
    timeToEat = GetEatTime();
    currentFoodType = foodType;
    fedToday = true;
}

void HorseData::UpdateEating(float dt)
{
    if (IsEating())
        timeToEat = Clamp(timeToEat - dt, -1.0f, timeToEat);
}

// Read afresh for every meal, so a changed setting counts from the next StartEating.
float HorseData::GetEatTime()
{
    return BehaviourParameter::Instance()->eatTime;
}

// Without a blanket the answer is 0 outside the paddock, and in the paddock 1 or 2 depending on
// readyAtDayStart. With a blanket it is 3 in the stall and 4 anywhere else.
// GameData::CountReadyHorses relies on 0.
int HorseData::GetCondition() const
{
    if (!blanketed) {
        if (location == InPaddock)
            return readyAtDayStart ? 1 : 2;
        return 0;
    }
    return location == InStall ? 3 : 4;
}

// Keeps two fields in step: blanketed decides the condition, and blanket is the index into the
// blanket textures.
void HorseData::SetBlanketed(bool on)
{
    blanketed = on;
    blanket = on ? 1 : 0;
}

// Discharge runs once, on the step from 1 to 0. From 2, the first call leaves 1, the second
// reaches 0 and discharges, and later calls return at once.
void HorseData::CountDownInpatientDays()
{
    if (InpatientDaysRemaining < 1)
        return;
    --InpatientDaysRemaining;
    if (InpatientDaysRemaining == 0)
        properties.Discharge();
}

// Does not check its index: GetStar and SetStar test it beforehand, and the loops stay below
// StarCount. The order of this table fixes the star numbers: 0 hygiene, 1 hoof hygiene, 2 stress.
HorseData::StarRecord& HorseData::Star(int star)
{
    StarRecord* const stars[StarCount] = { &starHygiene, &starHygieneHoof, &starStress };
    return *stars[star];
}

bool HorseData::GetStar(int star) const
{
    return CheckTableIndex("HorseData", "GetStar", star, StarCount) && Star(star).on;
}

void HorseData::SetStar(int star, bool on)
{
    if (!CheckTableIndex("HorseData", "SetStar", star, StarCount))
        return;
    Star(star).on = on;
    // The day is stamped when a star is taken away as well as when it is given. ClearStars leaves
    // the day alone.
    Star(star).day = GameData::Instance()->GetDay();
}

void HorseData::ClearStars()
{
    for (int star = 0; star < StarCount; ++star)
        Star(star).on = false;
}

int HorseData::CountStars() const
{
    int count = 0;
    for (int star = 0; star < StarCount; ++star)
        count += Star(star).on ? 1 : 0;
    return count;
}

// Any model but 0 is logged and replaced, since BodyPieces has a body row for model 0 only. A
// horse with catalogue index -1 also ends here with an answer, because the catalogue falls back to
// horse 0.
int HorseData::BodyModelOf(int index)
{
    const int model = HorseCatalog::Instance()->GetModel(index);
    if (model != 0) {
        Debug::Warning("HorseData: body model %d has no model pieces, using model 0\n", model);
        return 0;
    }
    return model;
}

// The catalogue does not check the coat number it reads, so this test is what keeps lookups in
// Coats within the table.
int HorseData::CoatOf(int index)
{
    const int coat = HorseCatalog::Instance()->GetTexture(index);
    if (coat < 0 || coat >= CoatCount) {
        Debug::Warning("HorseData: coat %d does not exist, using coat 0\n", coat);
        return 0;
    }
    return coat;
}

const char* HorseData::GetSkeletonModelFile(bool variant)
{
    return variant ? "<CP>/models/Horse_Generic_ModelCOL.sn2" : "<CP>/models/Horse_Generic_Model.sn2";
}

const char* HorseData::GetSkeletonName()
{
    return "GenericHorse_RootBone";
}

const char* HorseData::GetBodyModelFile() const
{
    return BodyPieces[GetBodyModel()].file;
}

const char* HorseData::GetBodyMeshName() const
{
    return BodyPieces[GetBodyModel()].mesh;
}

const char* HorseData::GetTeethModelFile() const
{
    // The teeth row follows its body row: model 0 gives row 1. A further body would need its own
    // pair of rows and another way to compute the row.
    return BodyPieces[GetBodyModel() + 1].file;
}

const char* HorseData::GetTeethMeshName() const
{
    return BodyPieces[GetBodyModel() + 1].mesh;
}

// The braid flag switches mane model, tail model and mane texture together, so all of them have to
// be fetched again when it changes.
const char* HorseData::GetManeModelFile() const
{
    return isBraided ? ManeBraided.file : ManeLong.file;
}

const char* HorseData::GetManeMeshName() const
{
    return isBraided ? ManeBraided.mesh : ManeLong.mesh;
}

const char* HorseData::GetTailModelFile() const
{
    return isBraided ? TailBraided.file : TailLong.file;
}

const char* HorseData::GetTailMeshName() const
{
    return isBraided ? TailBraided.mesh : TailLong.mesh;
}

const char* HorseData::GetSaddleModelFile()
{
    return SaddlePiece.file;
}

const char* HorseData::GetSaddleMeshName()
{
    return SaddlePiece.mesh;
}

const char* HorseData::GetBlanketModelFile() const
{
    return BlanketPiece.file;
}

const char* HorseData::GetBlanketMeshName() const
{
    return BlanketPiece.mesh;
}

const char* HorseData::GetCoatTexture(bool low) const
{
    const Coat& coat = Coats[GetCoat()];
    return low ? coat.low : coat.full;
}

// Turns "horse_mane_black.tga" into "horse_mane_black_braid.tga". The mane paths contain a single
// dot, the one before the extension, and a new path must keep to that.
String HorseData::BraidedForm(const char* path)
{
    String braided = path;
    braided.Replace(".", "_braid.", 0, false);
    return braided;
}

String HorseData::GetManeTexture(bool low) const
{
    // One mane file serves both resolutions.
    const char* mane = Coats[GetCoat()].mane;
    return isBraided ? BraidedForm(mane) : String(mane);
}

const char* HorseData::GetSaddleTexture() const
{
    // The saddle number comes from the settings or the profile without a check, so it is tested
    // here at each use.
    return SaddleTextures[CheckedTack(saddle, SaddleCount, "saddle")];
}

const char* HorseData::GetBlanketTexture() const
{
    return BlanketTextures[CheckedTack(blanket, BlanketCount, "blanket")];
}

const char* HorseData::GetSaddleTextureFile(int index)
{
    return SaddleTextures[CheckedTack(index, SaddleCount, "saddle")];
}

const char* HorseData::GetTackModelFile()
{
    return TackModelFile;
}

const char* HorseData::GetTackName()
{
    return "GenericTack_RootBone";
}

// The caller must pass 0 to CoatCount - 1, as the editor's coat list does; nothing is checked
// here.
const char* HorseData::GetCoatName(int texture)
{
    return Coats[texture].name;
}

// Duplicates are kept on purpose of pairing: AcquireTextures and ReleaseTextures walk the same
// list, so every path is released as often as it was loaded. Two horses of one coat give four coat
// entries and eight mane entries, followed by the saddles.
std::vector<String> HorseData::GetCatalogTextureFiles()
{
    HorseCatalogItemProxy& catalog = HorseCatalog::Instance()->GetProxy();
    std::vector<String> files;
    std::vector<int> coats;
    for (int i = HorseCatalogItemProxy::FixedCount; i < catalog.GetCount(); ++i) {
        const int coat = CoatOf(i);
        coats.push_back(coat);
        files.emplace_back(Coats[coat].full);
        files.emplace_back(Coats[coat].low);
    }
    for (int coat : coats) {
        // Full and low name the same mane file.
        for (int resolution = 0; resolution < 2; ++resolution) {
            files.emplace_back(Coats[coat].mane);
            files.push_back(BraidedForm(Coats[coat].mane));
        }
    }
    // Starts at 1 because place 0 is no saddle.
    for (int saddle = 1; saddle < SaddleCount; ++saddle)
        files.emplace_back(SaddleTextures[saddle]);
    return files;
}

// Unlike the texture list, this one names each file once, in the order first met. Mane, tail and
// tack files are listed even when the catalogue has no file horses.
std::vector<std::pair<String, int>> HorseData::GetCatalogModelFiles()
{
    HorseCatalogItemProxy& catalog = HorseCatalog::Instance()->GetProxy();
    std::vector<std::pair<String, int>> files;
    std::set<String> met;
    const auto add = [&files, &met](const char* file, int flags) {
        // The flags of the first mention win. The Hannoverian body and teeth share one file, so it
        // enters with the body's 1 and the teeth's 0 is dropped.
        if (met.insert(String(file)).second)
            files.emplace_back(String(file), flags);
    };
    for (int i = HorseCatalogItemProxy::FixedCount; i < catalog.GetCount(); ++i)
        add(BodyPieces[BodyModelOf(i)].file, 1);
    for (int i = HorseCatalogItemProxy::FixedCount; i < catalog.GetCount(); ++i)
        add(BodyPieces[BodyModelOf(i) + 1].file, 0);
    // Both forms are listed, as a horse's braid flag can change while the models are in use.
    add(ManeBraided.file, 1);
    add(ManeLong.file, 1);
    add(TailBraided.file, 1);
    add(TailLong.file, 1);
    add(TackModelFile, 0);
    add(SaddlePiece.file, 1);
    return files;
}

// Loads the same files as HorseCatalog::PrepareSaleModels but keeps no note of them, so
// ReleaseSaleModels does not unload on its behalf.
void HorseData::PreloadModels()
{
    for (const auto& [file, flags] : GetCatalogModelFiles())
        Anim::Sinew::Instance()->LoadFile(file.CStr(), flags, false);
}

void HorseData::AcquireTextures()
{
    TextureManager* textures = TextureManager::Instance();
    for (const String& file : GetCatalogTextureFiles())
        textures->LoadTexture(file.CStr(), 1);
}

// The list is built anew here, so the catalogue must be the same as at AcquireTextures. After
// HorseCatalog::Shutdown it would hold the saddles only, and the coats and manes would stay
// loaded.
void HorseData::ReleaseTextures()
{
    TextureManager* textures = TextureManager::Instance();
    for (const String& file : GetCatalogTextureFiles())
        textures->Release(file.CStr());
}

// The values have no keys, so reading depends on this exact order. Stars, the meal timer and the
// treatment fields are not part of the profile.
void HorseData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("HorseData");
    archive.SerializeInt(UniqueId);
    // The id goes first because it decides whether anything follows. When reading, the test uses
    // the id just read; for -1 the other fields keep what they held before.
    if (UniqueId != -1) {
        archive.SerializeString(horseName);
        archive.SerializeInt(daysOwned);
        archive.SerializeInt(daysWorking);
        archive.SerializeBool(isBraided);
        archive.SerializeInt(catalogIndex);
        archive.SerializeInt(saddle);
        archive.SerializeInt(Price);
        archive.SerializeInt(blanket);
        archive.SerializeInt(location);
        archive.SerializeInt(locationInfo);
        archive.SerializeInt(DiseaseIndex);
        archive.SerializeInt(InpatientDaysRemaining);
        properties.SerializeSave(archive);
    }
    archive.EndChunk();
}
