#include "Game/Hud/HudItem.h"

#include "Library/Core/Base/Debug.h"

void HudItem::CheckFadeTime(float& seconds, float fallback, const char* message)
{
    if (seconds > 0.0f)
        return;
    Debug::ShowMessageBox("%s", message);
    Debug::Warning("%s", message);
    seconds = fallback;
}
