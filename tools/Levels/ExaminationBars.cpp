#include "tools/Levels/ExaminationBars.h"

#include "Game/ExaminationController/ExaminationController.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/Serializer.h"
#include "tools/Kit/ExaminationXml.h"
#include "tools/Kit/SettingsText.h"

namespace {

// The settings of one bar as the room's image sprite reads them: its own
// picture whole, at its place and size. (The kit has no device to load
// the picture into a sprite and let the sprite write them.)
class BarSettings : public Object
{
public:
    BarSettings(const char* texture, float x, float y, float width, float height)
        : texture(texture)
        , position(x, y)
        , size(width, height)
    {
    }

    const char* GetClassName() const override { return "SerializableImageSprite"; }
    void Serialize(Serializer& serializer, const char* name) override
    {
        bool visible = true;
        String picture = texture;
        Vector2 origin;
        Vector2 rect = size;
        Vector2 anchor;
        float degrees = 0.0f;
        // Named, so that the room's cast finds the bar the settings are for.
        serializer.BeginGroup("ImageSprite", name);
        serializer.SerializeBool("IsVisible", visible);
        serializer.SerializeString("Texture", picture);
        serializer.SerializeVector2("Position", position);
        serializer.SerializeVector2("Size", size);
        serializer.SerializeVector2("Texture Rect Origin", origin);
        serializer.SerializeVector2("Texture Rect Size", rect);
        serializer.SerializeVector2("Anchor", anchor);
        serializer.SerializeFloat("Rotation (degree)", degrees);
        serializer.EndGroup();
    }

private:
    const char* texture;
    Vector2 position;
    Vector2 size;
};

} // namespace

void AddExaminationBars(Kit::SettingsText& cast)
{
    BarSettings menu(ExaminationController::MenuBarTexture, 0.0f, float(Kit::MenuBarTop), 800.0f, 72.0f);
    BarSettings info(ExaminationController::InfoBarTexture, 40.0f, 40.0f, 600.0f, 40.0f);
    cast.Add("MenuButton Background", menu);
    cast.Add("Infobar", info);
}
