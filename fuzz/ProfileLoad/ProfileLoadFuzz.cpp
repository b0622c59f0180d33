// Any bytes as the plain contents of a profile file: they are enciphered as
// a save would leave them, loaded into a fresh game data, and the loaded
// records are then used the way the game uses them: every number that picks
// a table entry must have been brought into its table by the load, so each
// avatar part names a file and the yard's horse, mode and saddle exist.
// Whatever the load found, the profile must save again without an error.
#include "Game/Data/GameData.h"
#include "Game/Services/SaveGameArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ProfileBytes = 5088;

void UseRecords(GameData& data)
{
    data.GetHour();
    data.GetCurrentHorseData().GetCondition();
    data.CountReadyHorses();
    data.GetAvailablePatientSpecies();
    for (int slot = 0; slot < GameData::OwnHorseSlotCount; ++slot) {
        const HorseData& horse = data.GetHorseData(slot);
        horse.GetSaddleTexture();
        horse.GetBlanketTexture();
    }
    for (int index = 0; index < GameData::AnimalCount; ++index) {
        const AnimalData& animal = data.GetAnimalData(index);
        animal.GetTextureFileName();
        for (int row = 0; row < animal.GetAnimationCount(); ++row)
            animal.GetAnimationRole(row);
        data.GetFreeNicknames(animal.GetSpecies() < AnimalData::SpeciesCount ? animal.GetSpecies() : -1);
    }
    for (int facility = 0; facility < GameData::FacilityCount; ++facility)
        data.GetFacilityLevel(facility);
    GameData::GetObjectiveName(data.GetCurrentObjective());
    const AvatarData& avatar = data.GetAvatarData();
    for (const String& part : { avatar.GetHeadTextureFile(), avatar.GetSkinTextureFile(), avatar.GetHairMeshName(),
             avatar.GetHairTextureFile(), avatar.GetBodyModelFile(), avatar.GetBodyTextureFile(),
             avatar.GetLegsModelFile(), avatar.GetLegsTextureFile(), avatar.GetShoesModelFile(),
             avatar.GetShoesTextureFile() }) {
        if (part.Length() == 0)
            std::abort();
    }
    if (avatar.hatType != 0 && avatar.GetHatTextureFile().Length() == 0)
        std::abort();
    // What the yard puts back in the avatar's hands on its next start.
    const CourtyardData& yard = data.GetCourtyardData();
    if (yard.GetHorseInHand() >= 0)
        data.GetHorseData(yard.GetHorseInHand()).GetSaddleTexture();
    if (yard.GetHorseInHand() >= GameData::OwnHorseSlotCount || yard.GetAvatarMode() > CourtyardData::Riding
        || yard.GetCarriedSaddle() >= HorseData::SaddleCount)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > size_t(2 * ProfileBytes))
        return 0;
    std::vector<uint8_t> file(bytes, bytes + size);
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), int(file.size()));
    GameData data;
    SaveGameArchive loading;
    loading.BeginLoad(file.data(), int(file.size()));
    data.SerializeSave(loading);
    loading.EndLoad();
    UseRecords(data);

    std::vector<uint8_t> saved(ProfileBytes);
    SaveGameArchive saving;
    saving.BeginSave(saved.data(), ProfileBytes);
    data.SerializeSave(saving);
    saving.EndSave();
    if (saving.HasError())
        std::abort();
    return 0;
}
