/*
 * Checks that an object's name is compared without regard to letter case, that an object without a
 * name matches nothing, not even an empty text, and that copies keep their own text.
 */
#include "Library/Core/Base/Object.h"

#include <gtest/gtest.h>

TEST(Object, NameIsMatchedWithoutRegardToCase)
{
    Object camera;
    EXPECT_FALSE(camera.IsNamed("Camera"));
    EXPECT_EQ(camera.GetName(), nullptr);
    camera.SetName("camera");
    EXPECT_TRUE(camera.IsNamed("Camera"));
    EXPECT_FALSE(camera.IsNamed("Camera2"));
    camera.SetName(nullptr);
    EXPECT_FALSE(camera.IsNamed(""));
}

TEST(Object, CopiesOwnTheirNames)
{
    Object original;
    original.SetName("Bessie");
    Object copy(original);
    Object assigned;
    assigned = original;
    original.SetName("Daisy");
    EXPECT_STREQ(copy.GetName(), "Bessie");
    EXPECT_STREQ(assigned.GetName(), "Bessie");
    assigned = assigned;
    // Assigning an object to itself must not release the name before it has been copied.
    EXPECT_STREQ(assigned.GetName(), "Bessie");
    original.SetName(original.GetName()); // its own copy: nothing to free
    EXPECT_STREQ(original.GetName(), "Daisy");
}
