// HorseData: the record of one horse: identity and name, the catalogue look
// it wears, its tack, where it is, its meal, its health case, its merit stars
// and its care properties. The game data keeps twelve (slots 0..3 the
// practice's own, 4..11 customers' horses); a record with UniqueId -1 is an
// empty slot.
//
// The record also names every model file, mesh and texture of a horse, from
// its catalogue look (HorseCatalog) and its tack. Only the Hannoverian body
// has model pieces; a look that names another body, a coat outside the four
// coats, or a saddle or blanket outside its table is shown with the
// Hannoverian body, coat 0 or no tack, with a warning. The static lists of
// textures and model files of the whole catalogue serve the yard, which
// loads them when it starts and releases the textures when it ends.
#pragma once

#include "Game/Data/AnimalProperties.h"
#include "Library/Core/Base/String.h"

#include <utility>
#include <vector>

class SaveGameArchive;

class HorseData : public Object
{
public:
    enum Location
    {
        InStall = 0,
        InPaddock = 1,
        TakenOut = 2,
    };
    enum Star
    {
        StarHygiene = 0,
        StarHygieneHoof = 1,
        StarStress = 2,
        StarCount = 3,
    };
    static constexpr int CoatCount = 4;
    static constexpr int SaddleCount = 4; // 0 none, 1..3
    static constexpr int BlanketCount = 2; // 0 none, 1

    HorseData();
    HorseData(const String& name, int catalogIndex);
    HorseData(const HorseData&) = default;
    HorseData& operator=(const HorseData&) = default;
    const char* GetClassName() const override { return "HorseData"; }
    void Serialize(Serializer& serializer, const char* name) override;

    void Reset();
    // The record's block of the profile; an empty record writes its id alone.
    void SerializeSave(SaveGameArchive& archive);
    void Clear();

    bool IsEmpty() const { return UniqueId == -1; }
    int GetUniqueId() const { return UniqueId; }
    void SetUniqueId(int id) { UniqueId = id; }
    const String& GetName() const { return horseName; }
    // Names longer than GameData::MaxNameLength are cut.
    void SetName(const String& name);
    // One of the twenty names kept for the horses customers bring.
    void SetRandomName();
    int GetCatalogIndex() const { return catalogIndex; }
    void SetCatalogIndex(int index) { catalogIndex = index; }
    int GetDaysOwned() const { return daysOwned; }
    void SetDaysOwned(int days) { daysOwned = days; }
    int GetDaysWorking() const { return daysWorking; }
    void SetDaysWorking(int days) { daysWorking = days; }
    int GetPrice() const { return Price; }
    int GetSaddle() const { return saddle; }
    void SetSaddle(int value) { saddle = value; }
    int GetBlanket() const { return blanket; }
    void SetBlanket(int value) { blanket = value; }
    bool IsBraided() const { return isBraided; }
    void SetBraided(bool on) { isBraided = on; }
    int GetDiseaseIndex() const { return DiseaseIndex; }
    void SetDiseaseIndex(int index) { DiseaseIndex = index; }
    int GetDiseaseTextId() const { return diseaseTextId; }
    void SetDiseaseTextId(int id) { diseaseTextId = id; }
    int GetInpatientDaysRemaining() const { return InpatientDaysRemaining; }
    void SetInpatientDaysRemaining(int days) { InpatientDaysRemaining = days; }
    int GetCaseStage() const { return caseStage; }
    void SetCaseStage(int stage) { caseStage = stage; }
    bool IsReadyAtDayStart() const { return readyAtDayStart; }
    void SetReadyAtDayStart(bool ready) { readyAtDayStart = ready; }
    bool IsFedToday() const { return fedToday; }
    void SetFedToday(bool fed) { fedToday = fed; }
    AnimalProperties& GetProperties() { return properties; }
    const AnimalProperties& GetProperties() const { return properties; }

    int GetLocation() const { return location; }
    void SetLocation(int value) { location = value; }
    bool IsEating() const { return timeToEat > 0.0f && location == InStall; }
    float GetTimeToEat() const { return timeToEat; }
    void StartEating(int foodType);
    void UpdateEating(float dt);
    static float GetEatTime();
    // 0 ready, 1 in the paddock since the day began ready, 2 in the paddock
    // and not ready then, 3 blanketed in the stall, 4 blanketed elsewhere.
    int GetCondition() const;
    bool IsWithoutBlanket() const { return !blanketed; }
    void SetBlanketed(bool on);
    bool GetDailyFlag() const { return dailyFlag; }
    void SetDailyFlag(bool on) { dailyFlag = on; }
    void CountDownInpatientDays();
    // A star outside the three is logged: it reads false and is not set.
    bool GetStar(int star) const;
    void SetStar(int star, bool on);
    void ClearStars();
    int CountStars() const;

    // Model pieces.
    static const char* GetSkeletonModelFile(bool variant);
    static const char* GetSkeletonName();
    const char* GetBodyModelFile() const;
    const char* GetBodyMeshName() const;
    const char* GetTeethModelFile() const;
    const char* GetTeethMeshName() const;
    const char* GetManeModelFile() const;
    const char* GetManeMeshName() const;
    const char* GetTailModelFile() const;
    const char* GetTailMeshName() const;
    static const char* GetSaddleModelFile();
    static const char* GetSaddleMeshName();
    const char* GetBlanketModelFile() const;
    const char* GetBlanketMeshName() const;
    const char* GetCoatTexture(bool low) const;
    // The braided form ("_braid." for the first ".") when the horse is braided.
    String GetManeTexture(bool low) const;
    const char* GetSaddleTexture() const;
    const char* GetBlanketTexture() const;
    static const char* GetSaddleTextureFile(int saddle);
    static const char* GetTackModelFile();
    static const char* GetTackName();
    static const char* GetCoatName(int texture);

    // Every texture a catalogue horse can show, in loading order (duplicates
    // kept), and every distinct model file with its load flags.
    static std::vector<String> GetCatalogTextureFiles();
    static std::vector<std::pair<String, int>> GetCatalogModelFiles();
    static void AcquireTextures();
    static void ReleaseTextures();
    // Loads each of GetCatalogModelFiles into the Sinew scene once.
    static void PreloadModels();
    static void ReleaseModels() { }

private:
    struct StarRecord
    {
        bool on = false;
        int day = 0;
    };

    StarRecord& Star(int star);
    const StarRecord& Star(int star) const { return const_cast<HorseData*>(this)->Star(star); }

    // The catalogue's body and coat of a look, brought into range.
    static int BodyModelOf(int catalogIndex);
    static int CoatOf(int catalogIndex);
    int GetBodyModel() const { return BodyModelOf(catalogIndex); }
    int GetCoat() const { return CoatOf(catalogIndex); }
    static String BraidedForm(const char* path);

    // The names of these fields are the keys of the settings files.
    int UniqueId;
    bool dailyFlag;
    String horseName;
    int daysOwned;
    int daysWorking;
    int Price;
    float timeToEat;
    int currentFoodType;
    bool fedToday;
    bool readyAtDayStart;
    int catalogIndex;
    int saddle;
    int blanket;
    int location;
    int locationInfo;
    bool isTreated;
    int treatmentCount;
    bool isRecovering;
    bool isBraided;
    bool blanketed;
    StarRecord starHygiene;
    StarRecord starHygieneHoof;
    StarRecord starStress;
    bool isValid;
    AnimalProperties properties;
    int DiseaseIndex;
    int diseaseTextId;
    int InpatientDaysRemaining;
    int caseStage;
};
