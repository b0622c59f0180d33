// One book of the academy: the item it is, the texts of its list entry, its
// description and its reading view, and its picture. Data only: made by
// class name from the academy's settings file into the cast "Academy".
#pragma once

#include "Game/Screens/ItemInfos/ItemInfoSettings.h"
#include "Library/Core/Objects/GameElement.h"

class AcademyBookItemInfo : public GameElement
{
public:
    const char* GetClassName() const override { return "AcademyBookItemInfo"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void Update(float dt) override { }

    int ItemIndex = ItemInfoSettings::NoItem;
    int NameId = 0;
    int DescriptionId = 0;
    int TextId = 0;
    String Image;
    Rect ImageRect;
};
