/*
 * Keeps a picture and a number on one fade level: Update advances the fade and gives the same
 * alpha to both, and Render draws the bar first so that the text lies over it. RefreshText runs
 * after settings are read and at the end of each Update.
 */
#include "Game/Hud/ValueItem.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"
#include "Library/Text/TextDisplay.h"

ValueItem::ValueItem(const char* objectName)
    : text("0", Vector2(690.0f, 64.0f), Vector2(72.0f, 60.0f))
{
    SetName(objectName);
    // The picture takes its own reference; the loader's goes.
    Texture* texture = TextureManager::Instance()->LoadTexture(HudTexture, 1);
    itemBar = std::make_unique<SerializableImageSprite>(texture);
    // The sprite is made even without a texture, so the calls on itemBar below need no null check.
    if (texture != nullptr)
        texture->Release();
    itemBar->SetPosition(660.0f, 56.0f);
    itemBar->SetSize(120.0f, 60.0f);
    itemBar->SetTextureRect(455.0f, 655.0f, 120.0f, 60.0f);
}

ValueItem::~ValueItem() = default;

void ValueItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ValueItem", name);
    serializer.SerializeFloat("Fade Time", fade.FadeTime());
    serializer.SerializeObject("Text", text);
    serializer.SerializeObject("ItemBar", *itemBar);
    serializer.EndGroup();
    if (serializer.IsWriting())
        return;
    CheckFadeTime(fade.FadeTime(), DefaultFadeSeconds, FadeTimeMessage);
    RefreshText();
}

void ValueItem::Update(float dt)
{
    fade.Advance(dt);
    const float alpha = fade.GetAlpha();
    itemBar->SetCornerAlpha(alpha, alpha, alpha, alpha);
    itemBar->UpdateGeometry();
    text.SetAlpha(alpha);
    RefreshText();
}

void ValueItem::Render()
{
    if (!IsVisible())
        return;
    itemBar->Render();
    TextDisplay* display = TextDisplay::Instance();
    // The display is shared: without putting the alignment back, text drawn later would come out
    // right-aligned as well.
    const TextAlign saved = display->GetHAlign();
    display->SetHAlign(TextAlign::Right);
    text.Render(Vector2(0.0f, 0.0f));
    display->SetHAlign(saved);
}
