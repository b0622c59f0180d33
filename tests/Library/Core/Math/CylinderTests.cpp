/*
 * Checks the cylinder's line test against an upright cylinder, with lines parallel to its axis, at
 * right angles to it and oblique.
 */
#include "Library/Core/Math/Cylinder.h"

#include <gtest/gtest.h>

TEST(Cylinder, LinesAlongOrSquareToTheAxisAreDecidedOthersNot)
{
    Cylinder post;
    post.SetPosition(Vector3(10, 0, 0));
    post.SetRadius(2.0f);
    post.SetHeight(4.0f);
    // The line is endless both ways and its direction need not be unit length. Touching counts: x
    // 12 is exactly the radius 2 from the axis. The height is centred on the position, so y 2.5 is
    // past the top at 2. An oblique line is answered false even through the centre.
    const struct
    {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        bool meets;
    } cases[] = {
        { "along the axis, inside", Vector3(11, 50, 0), Vector3(0, -1, 0), true },
        { "along the axis, on the rim", Vector3(12, 50, 0), Vector3(0, 3, 0), true },
        { "along the axis, outside", Vector3(12.5f, 50, 0), Vector3(0, 1, 0), false },
        { "square, through the middle", Vector3(0, 1, 0), Vector3(1, 0, 0), true },
        { "square, grazing the side", Vector3(0, 1, 2), Vector3(1, 0, 0), true },
        { "square, passing by", Vector3(0, 1, 2.5f), Vector3(1, 0, 0), false },
        { "square, above the top", Vector3(0, 2.5f, 0), Vector3(1, 0, 0), false },
        { "oblique, through the middle", Vector3(0, -10, 0), Vector3(1, 1, 0), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(post.IntersectsLine(c.origin, c.direction), c.meets) << c.name;
    EXPECT_EQ(post.GetAxis(), Vector3(0, 1, 0));
    EXPECT_EQ(post.GetPosition(), Vector3(10, 0, 0));
}
