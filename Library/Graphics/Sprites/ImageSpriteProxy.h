// Keeps the layout of an image sprite that belongs to someone else (a HUD
// item) in that owner's settings, in the same "ImageSprite" group as a
// serialisable image sprite. Texture names are written with the data
// folders made "<CP>" and converted picture endings made ".tga".
#pragma once

#include "Library/Core/Base/Object.h"

class ImageSprite;
class Serializer;
class String;

class ImageSpriteProxy : public Object
{
public:
    explicit ImageSpriteProxy(ImageSprite* sprite = nullptr)
        : sprite(sprite)
    {
    }

    const char* GetClassName() const override { return "ImageSpriteProxy"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void SetSprite(ImageSprite* newSprite) { sprite = newSprite; }

    // The texture name as the settings keep it.
    static String ToSettingsName(const String& textureName);

private:
    ImageSprite* sprite;
};
