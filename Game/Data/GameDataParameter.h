// GameDataParameter: how much each advertising campaign (flyer, newspaper,
// TV; items 165 to 167) raises the number of customers. Lives in the cast
// "global" as "GameData Parameters".
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"

class GameDataParameter : public Singleton<GameDataParameter>, public Object
{
public:
    static constexpr int InfluenceCount = 3;

    GameDataParameter() = default;
    const char* GetClassName() const override { return "GameDataParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // Not checked; 0 to 2.
    float GetInfluence(int index) const { return influences[index]; }

private:
    float influences[InfluenceCount] = { 1.3f, 1.6f, 1.9f };
};
