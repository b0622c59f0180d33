/*
 * Builds four bar sprites once, then updates and draws them in a single batch.
 */
#include "Library/Application/SafeArea.h"

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"

namespace {

// Corner and size on the virtual screen. The top and bottom bars span x from 20 to 780 and the
// side bars fill the rest, so no corner is covered twice, which would look darker with a
// translucent colour.
struct Bar
{
    float x, y, width, height;
};

// Top, bottom, left, right.
constexpr Bar Bars[4] = {
    { 20.0f, 0.0f, 760.0f, 57.0f },
    { 20.0f, 543.0f, 760.0f, 57.0f },
    { 0.0f, 0.0f, 20.0f, 600.0f },
    { 780.0f, 0.0f, 20.0f, 600.0f },
};

} // namespace

SafeArea::SafeArea()
{
    const Color shade(0, 0, 0, BarAlpha);
    for (int i = 0; i < 4; ++i) {
        bars[i] = std::make_unique<QuadSprite>(Bars[i].width, Bars[i].height);
        bars[i]->SetPosition(Bars[i].x, Bars[i].y);
        bars[i]->SetColor(shade);
    }
}

SafeArea::~SafeArea() = default;

void SafeArea::Render()
{
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    for (const std::unique_ptr<QuadSprite>& bar : bars) {
        bar->UpdateGeometry();
        bar->Render();
    }
    sprites->End();
}
