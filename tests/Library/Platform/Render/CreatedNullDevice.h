// A null render device, created with the default present parameters
// (800 x 600 back buffer with depth).
#pragma once

#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

class CreatedNullDevice : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(device.Create({}), Gfx::RenderResult::Ok); }

    Gfx::NullRenderDevice device;
};
