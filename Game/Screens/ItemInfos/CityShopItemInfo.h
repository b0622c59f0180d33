// One good of the town's shops: the item it becomes, its shop category
// (0 to 7), its price per unit and fixed charge, its name and picture, the
// horse of the catalogue it stands for, and the most units a player may
// hold (1 marks a one-off good; for a loan, its days), and what a loan
// pays out. Data only: made by
// class name from the shops' settings file into the cast "Shop". The girl's
// texts, the picture for girls and the text colour are kept for the files
// and read by nothing.
#pragma once

#include "Game/Screens/ItemInfos/ItemInfoSettings.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/GameElement.h"

class CityShopItemInfo : public GameElement
{
public:
    const char* GetClassName() const override { return "CityShopItemInfo"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void Update(float dt) override { }

    int ItemIndex = ItemInfoSettings::NoItem;
    int Category = 0;
    int Cost = 0;
    int NameId = 0;
    int NameIdGirl = 0;
    int DescriptionId = 0;
    int DescriptionIdGirl = 0;
    String Image;
    Rect ImageRect;
    String ImageGirl;
    int HorseCatalogId = 0;
    int MaximumNumber = 9;
    Color TextColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    int InitialCost = 0;
    // For a loan: the money paid out.
    int Value = 0;
};
