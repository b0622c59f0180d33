#include "Library/Application/SafeArea.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Sprites/QuadSprite.h"

#include <gtest/gtest.h>

namespace {

// How many bars hold the point of the 800 x 600 virtual screen.
int BarsAt(const SafeArea& area, float x, float y)
{
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2& at = area.GetBar(i).GetPosition();
        const Vector2& size = area.GetBar(i).GetSize();
        if (x >= at.x && x < at.x + size.x && y >= at.y && y < at.y + size.y)
            ++count;
    }
    return count;
}

} // namespace

// The bars shade the screen's border once everywhere (none overlaps
// another) and leave the part a television always shows, 20 to 780 across
// and 57 to 543 down, clear.
TEST(SafeArea, FourTranslucentBarsShadeTheBorderOnce)
{
    const SafeArea& area = *SafeArea::Instance();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(area.GetBar(i).GetVertexColor(0).a * 255.0f, SafeArea::BarAlpha, 0.5f) << i;
    for (float y = 0.5f; y < 600.0f; y += 4.0f) {
        for (float x = 0.5f; x < 800.0f; x += 4.0f) {
            const bool safe = x >= 20.0f && x < 780.0f && y >= 57.0f && y < 543.0f;
            ASSERT_EQ(BarsAt(area, x, y), safe ? 0 : 1) << x << ", " << y;
        }
    }
}
