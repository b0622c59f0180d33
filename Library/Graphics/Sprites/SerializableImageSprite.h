// An image sprite whose placement is read from and written to named
// settings, in a group "ImageSprite": visibility, texture, position, size,
// texture rectangle, anchor offset and rotation in degrees. Reading
// rebuilds the sprite with the texture loaded by name; settings that leave
// a field out keep what the sprite had, its texture included.
//
// The texture is written by its alias path with ".pc" made ".tga", so the
// settings name the source picture rather than the converted one.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

class Serializer;

class SerializableImageSprite : public ImageSprite, public Object
{
public:
    explicit SerializableImageSprite(Texture* texture = nullptr);

    const char* GetClassName() const override { return "SerializableImageSprite"; }
    void Serialize(Serializer& serializer, const char* name) override;

    // The settings of any image sprite in a group of that name, with the
    // texture written under textureName; shared with the proxy that keeps
    // a HUD item's sprite.
    static void SerializeSettings(
        Serializer& serializer, ImageSprite& sprite, String textureName, const char* groupName = "");
};
