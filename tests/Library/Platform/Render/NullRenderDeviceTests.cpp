/*
 * Checks that a default-constructed device can be created with default parameters.
 */
#include "Library/Platform/Render/NullRenderDevice.h"

#include <gtest/gtest.h>

using namespace Gfx;

TEST(NullRenderDevice, Smoke)
{
    NullRenderDevice device;
    ASSERT_EQ(device.Create({}), RenderResult::Ok);
}
