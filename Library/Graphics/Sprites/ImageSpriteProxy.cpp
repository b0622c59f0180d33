/*
 * Passes a borrowed sprite to the settings code of SerializableImageSprite, with the texture's
 * name first put into settings form. Without a sprite nothing is read or written.
 */
#include "Library/Graphics/Sprites/ImageSpriteProxy.h"

#include "Library/Core/Base/String.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"

String ImageSpriteProxy::ToSettingsName(const String& textureName)
{
    static const char* const replacements[][2] = {
        { "data\\pc", "<CP>" },
        { "data/pc", "<CP>" },
        { "data/common", "<CP>" },
        { "data\\common", "<CP>" },
        { ".wii", ".tga" },
        { ".pc", ".tga" },
    };
    String name = textureName;
    // Pairs apply in table order, each to the result of the one before: "data/pc/hud/bar.pc"
    // becomes "<CP>/hud/bar.pc" and then "<CP>/hud/bar.tga".
    for (const auto& replacement : replacements)
        name.Replace(replacement[0], replacement[1], 0, false);
    return name;
}

void ImageSpriteProxy::Serialize(Serializer& serializer, const char*)
{
    if (sprite == nullptr)
        return;
    // Read too: settings that leave the texture out keep the one shown.
    String textureName;
    // A sprite without a texture hands on an empty name.
    if (sprite->GetTexture() != nullptr)
        textureName = ToSettingsName(sprite->GetTexture()->GetName());
    SerializableImageSprite::SerializeSettings(serializer, *sprite, textureName);
}
