/*
 * Keeps one billboard for each kind of splinter and passes every call on to the one the current
 * kind selects. Show chooses the kind and places the splinter; Hide ends its display. Being held
 * is only a flag here: TryGrab, Drag and Remove neither read nor change it, so the caller has to
 * set it through SetGrabbed.
 */
#include "Game/ExaminationTreatment/Splinter.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"

#include <algorithm>

Splinter::Splinter()
{
    Texture* texture = TextureManager::Instance()->LoadTexture(TextureFile, 1);
    if (texture == nullptr)
        return;
    billboards[0].Init(texture, 64.0f, 0.0f, 64.0f, 64.0f, Vector2(64.0f, 64.0f));
    billboards[1].Init(texture, 0.0f, 0.0f, 64.0f, 64.0f, Vector2(64.0f, 64.0f));
    // The sprites hold references of their own.
    texture->Release();
}

void Splinter::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Splinter", name);
    serializer.SerializeFloat("Maximum Camera distance", maximumCameraDistance);
    serializer.EndGroup();
}

void Splinter::Show(int newKind, const Vector3& at, float maximumDistance)
{
    grabbed = false;
    // The old kind is hidden before the switch, because afterwards calls no longer reach its
    // billboard.
    billboards[size_t(kind)].Hide();
    // The kind indexes the array, so 5 becomes 1 and -1 becomes 0.
    kind = std::clamp(newKind, 0, KindCount - 1);
    maximumCameraDistance = maximumDistance;
    Billboard& shown = billboards[size_t(kind)];
    shown.Hide();
    shown.Show(at, Color::White, 1.0f);
}

void Splinter::SetPosition(const Vector3& at)
{
    billboards[size_t(kind)].SetPosition(at);
}

void Splinter::Update(float dt)
{
    billboards[size_t(kind)].Update(dt);
}

void Splinter::Render()
{
    billboards[size_t(kind)].Render(maximumCameraDistance);
}

bool Splinter::TryGrab(const Vector2& point) const
{
    return billboards[size_t(kind)].HitTest(point.x, point.y);
}

void Splinter::Drag(const Vector2& point, bool keep)
{
    billboards[size_t(kind)].SetScreenOverride(point, keep);
}

void Splinter::Remove()
{
    billboards[size_t(kind)].FadeOut();
}

void Splinter::Hide()
{
    grabbed = false;
    billboards[size_t(kind)].Hide();
}
