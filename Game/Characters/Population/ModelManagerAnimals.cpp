// The model manager's animals: one species' model file is loaded once for
// the run (the first animal of the species loads it, the next ones only
// instantiate), and each animal wears the texture of its variant.
#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/GameData.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

Animal* ModelManager::CreateAnimal(int slot)
{
    AnimalData& record = GameData::Instance()->GetAnimalData(slot);
    AnimalData::LoadSpeciesModel(record.GetSpecies());
    Anim::SinewModelTemplate* species = Anim::Sinew::Instance()->FindModelTemplate(record.GetRootBoneName().CStr());
    if (species == nullptr)
        return nullptr;
    Anim::SinewModel* model = species->Instantiate();
    if (model == nullptr)
        return nullptr;
    ApplyAnimalTexture(model, &record);
    return new Animal(model, slot);
}

void ModelManager::ApplyAnimalTexture(Anim::SinewModel* model, AnimalData* data)
{
    const String file = data->GetTextureFileName();
    for (int i = 0; i < model->GetMeshCount(); ++i)
        ApplyTextureFile(model->GetSinewMesh(i), "", file.CStr());
}
