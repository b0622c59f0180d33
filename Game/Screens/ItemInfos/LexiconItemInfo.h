// One topic of the lexicon: the text ids of its name and article and the
// part of a picture that illustrates it. Data only: made by class name from
// the lexicon's settings file into the cast "Lexicon", never updated or
// drawn.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Core/Objects/GameElement.h"

class LexiconItemInfo : public GameElement
{
public:
    const char* GetClassName() const override { return "LexiconItemInfo"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void Update(float dt) override { }

    int NameId = 0;
    String Image;
    Rect ImageRect;
    int TextId = 0;
};
