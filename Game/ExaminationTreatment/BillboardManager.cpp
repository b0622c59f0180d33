/*
 * Keeps a ring of reusable billboards so that leaving a mark allocates nothing. Add looks up the
 * substance's colour, starts the slot at next and asks for its fade straight away; Update then
 * runs the fades and Render draws the marks with the shared maximum distance. The constructor
 * fills in default colours, which Serialize can exchange along with that distance.
 */
#include "Game/ExaminationTreatment/BillboardManager.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

#include <cstring>

namespace {

// The property is the key used by Serialize, while the name is what GetColor compares with. A
// row's index is also its index in colors, so the two must keep the same order.
struct Substance
{
    const char* property;
    const char* name;
    int red, green, blue;
};

// The alpha of every colour is 0: a mark's fade sets it.
constexpr Substance Substances[BillboardManager::SubstanceCount] = {
    { "Antiparasitic Ointment", "EAntiparasiticOintment", 233, 2, 18 },
    { "Healing Ointment", "EHealingOintment", 239, 219, 0 },
    { "AntiInflammatory Ointment", "EAntiinflammatoryOintment", 0, 185, 43 },
    { "Dewormer Ointment", "EDewormerOintment", 50, 92, 229 },
    { "Desinfectant", "EDesinfectant", 121, 50, 18 },
    { "EyeDrops", "EEyeDrops", 255, 255, 255 },
};

} // namespace

BillboardManager::BillboardManager()
{
    for (int i = 0; i < SubstanceCount; ++i)
        colors[size_t(i)] = Color(Substances[i].red, Substances[i].green, Substances[i].blue, 0);
    Texture* texture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    if (texture == nullptr)
        return;
    // Sized only once the texture is there. The empty ring left otherwise is what Add tests for,
    // and the loops below simply do nothing.
    billboards.resize(RingSize);
    for (Billboard& billboard : billboards)
        billboard.Init(texture, 0.0f, 0.0f, 64.0f, 64.0f, Vector2(64.0f, 64.0f));
    // The sprites hold references of their own.
    texture->Release();
}

void BillboardManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("BillboardManager", name);
    serializer.SerializeFloat("Maximum Camera distance", maximumCameraDistance);
    for (int i = 0; i < SubstanceCount; ++i)
        serializer.SerializeColor(Substances[i].property, colors[size_t(i)]);
    serializer.EndGroup();
}

Color BillboardManager::GetColor(const char* substance) const
{
    for (int i = 0; i < SubstanceCount; ++i) {
        // The match is exact, including case, and substance must not be null.
        if (std::strcmp(Substances[i].name, substance) == 0)
            return colors[size_t(i)];
    }
    return Color(255, 255, 255, 0);
}

void BillboardManager::Add(const char* substance, float x, float y, float z)
{
    if (billboards.empty())
        return;
    // A slot still in use keeps its place; only its fade starts again.
    Billboard& mark = billboards[size_t(next)];
    mark.Show(Vector3(x, y, z), GetColor(substance), MarkSeconds);
    mark.FadeOut();
    // Wraps from 59 to 0 in a full ring. The check for an empty ring above also keeps this from
    // taking a remainder by zero.
    next = (next + 1) % GetCount();
}

void BillboardManager::Update(float dt)
{
    for (Billboard& billboard : billboards)
        billboard.Update(dt);
}

void BillboardManager::Render()
{
    SpriteManager* sprites = SpriteManager::Instance();
    // This pair encloses the Begin and End that each drawn billboard makes for itself.
    sprites->Begin();
    for (Billboard& billboard : billboards)
        billboard.Render(maximumCameraDistance);
    sprites->End();
}

void BillboardManager::HideAll()
{
    for (Billboard& billboard : billboards)
        billboard.Hide();
}

void BillboardManager::SetBillboardSize(const Vector2& size, float maximumDistance)
{
    // Changes the drawn size only; the rectangle cut from the texture stays 64 by 64.
    for (Billboard& billboard : billboards)
        billboard.SetSize(size);
    maximumCameraDistance = maximumDistance;
}
