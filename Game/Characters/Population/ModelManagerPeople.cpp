// The model manager's people: customers, pedestrians and shopkeepers, each
// assembled from its model description.
#include "Game/Characters/ModelManager.h"

#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/Shopkeeper.h"
#include "Game/Data/Records/ModelData.h"

NPC* ModelManager::CreateNPC(ModelData* description)
{
    Anim::SinewModel* model = CreateModelFromDescription(description);
    return model != nullptr ? new NPC(model, description->GetType()) : nullptr;
}

Shopkeeper* ModelManager::CreateShopkeeper(ModelData* description)
{
    Anim::SinewModel* model = CreateModelFromDescription(description);
    return model != nullptr ? new Shopkeeper(model, description->GetType()) : nullptr;
}
