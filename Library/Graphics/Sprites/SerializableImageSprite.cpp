/*
 * Carries an image sprite's settings through a serializer, with one routine for both directions.
 * Serialize works out the texture name and passes it on. SerializeSettings copies the sprite's
 * values into locals, lets the serializer write or replace them, and applies them to the sprite
 * only when reading.
 */
#include "Library/Graphics/Sprites/SerializableImageSprite.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"

#include <numbers>

SerializableImageSprite::SerializableImageSprite(Texture* texture)
    : ImageSprite(texture)
{
}

void SerializableImageSprite::Serialize(Serializer& serializer, const char* name)
{
    // Read too: settings that leave the texture out keep the one shown.
    String textureName;
    if (texture != nullptr) {
        textureName = FileSystem::Instance()->ToAliasPath(texture->GetName().CStr());
        textureName.ReplaceNoCase(".pc", ".tga", 0, false);
    }
    // Under its own name: a cast finds the settings of its members by it.
    SerializeSettings(serializer, *this, textureName, name);
}

void SerializableImageSprite::SerializeSettings(
    Serializer& serializer, ImageSprite& sprite, String textureName, const char* groupName)
{
    // The locals start with the sprite's present values, so an entry the serializer does not fill
    // in goes back to the sprite unchanged.
    bool visible = sprite.IsVisible();
    Vector2 position = sprite.GetPosition();
    Vector2 size = sprite.GetSize();
    Vector2 origin;
    Vector2 rectSize;
    sprite.GetTextureRect(origin.x, origin.y, rectSize.x, rectSize.y);
    Vector2 anchor = sprite.GetAnchor().offset;
    float degrees = sprite.GetRotation() * 180.0f / std::numbers::pi_v<float>;

    serializer.BeginGroup("ImageSprite", groupName != nullptr ? groupName : "");
    serializer.SerializeBool("IsVisible", visible);
    serializer.SetOptions("filename", "");
    serializer.SerializeString("Texture", textureName);
    serializer.SerializeVector2("Position", position);
    serializer.SerializeVector2("Size", size);
    serializer.SerializeVector2("Texture Rect Origin", origin);
    serializer.SerializeVector2("Texture Rect Size", rectSize);
    serializer.SerializeVector2("Anchor", anchor);
    serializer.SerializeFloat("Rotation (degree)", degrees);
    serializer.EndGroup();
    // Writing ends here: the sprite is left untouched and no texture is loaded.
    if (serializer.IsWriting())
        return;

    // The sprite's material takes its own reference; the loader's goes.
    Texture* loaded = TextureManager::Instance()->LoadTexture(textureName.CStr(), 1);
    sprite.SetTexture(loaded);
    if (loaded != nullptr)
        loaded->Release();
    sprite.SetVisible(visible);
    sprite.SetPosition(position);
    sprite.SetSize(size);
    sprite.SetTextureRect(origin.x, origin.y, rectSize.x, rectSize.y);
    // The factor is 1/180, the reverse of the conversion above: 90 degrees become about 1.5708
    // radians.
    sprite.SetRotation(degrees * std::numbers::pi_v<float> * 0.0055555557f);
    // The anchor goes last, because SetAnchor recomputes it from the size, which must already be
    // the one read.
    sprite.SetAnchor(Anchor(anchor.x, anchor.y));
}
