/*
 * Gives the HUD items two shared helpers, one that replaces unusable fade times and one that
 * builds pictures from a texture.
 */
#include "Game/Hud/HudItem.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Sprites/ImageSprite.h"

void HudItem::CheckFadeTime(float& seconds, float fallback, const char* message)
{
    // NaN also fails this test and gets the fallback.
    if (seconds > 0.0f)
        return;
    Debug::ShowMessageBox("%s", message);
    Debug::Warning("%s", message);
    seconds = fallback;
}

std::unique_ptr<ImageSprite> HudItem::HudPicture(Texture* texture, const Rect& texels)
{
    auto picture = std::make_unique<ImageSprite>(texture);
    picture->SetSize(texels.width, texels.height);
    picture->SetTextureRect(texels.x, texels.y, texels.width, texels.height);
    return picture;
}
