#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Rect.h"

#include <gtest/gtest.h>

TEST(Rect, IntersectionOfOverlappingTouchingAndApartRectangles)
{
    const struct
    {
        Rect a;
        Rect b;
        Rect expected;
    } cases[] = {
        { { 0, 0, 10, 10 }, { 5, -2, 10, 4 }, { 5, 0, 5, 2 } },
        { { 0, 0, 10, 10 }, { 2, 2, 3, 3 }, { 2, 2, 3, 3 } },
        { { 0, 0, 10, 10 }, { 10, 0, 5, 5 }, { 10, 0, 0, 5 } },
        { { 0, 0, 10, 10 }, { 11, 0, 5, 5 }, { 0, 0, 0, 0 } },
        { { 0, 0, 10, 10 }, { 0, -6, 5, 5 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rect::Intersection(c.a, c.b), c.expected);
        EXPECT_EQ(Rect::Intersection(c.b, c.a), c.expected);
        const IntRect a(c.a.x, c.a.y, c.a.width, c.a.height);
        const IntRect b(c.b.x, c.b.y, c.b.width, c.b.height);
        EXPECT_EQ(
            IntRect::Intersection(a, b), IntRect(c.expected.x, c.expected.y, c.expected.width, c.expected.height));
    }
}

TEST(Rect, ContainmentCountsTheEdges)
{
    const Rect r(Vector2(1, 2), Vector2(4, 3));
    EXPECT_TRUE(r.Contains(1, 2));
    EXPECT_TRUE(r.Contains(5, 5));
    EXPECT_FALSE(r.Contains(5.01f, 5));
    EXPECT_FALSE(r.Contains(3, 1.99f));
    EXPECT_TRUE(r.Contains(Rect(1, 2, 4, 3)));
    EXPECT_TRUE(r.Contains(Rect(2, 3, 1, 1)));
    EXPECT_FALSE(r.Contains(Rect(2, 3, 4, 1)));

    const IntRect i(1, 2, 4, 3);
    EXPECT_EQ(i.GetRight(), 5);
    EXPECT_EQ(i.GetBottom(), 5);
    EXPECT_TRUE(i.Contains(5, 5));
    EXPECT_FALSE(i.Contains(0, 3));
}
