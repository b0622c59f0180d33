// An engine render device over a null platform device, created at 800 x 600
// in a window, with the calls of its creation forgotten.
#pragma once

#include "Library/Graphics/RenderDevice.h"
#include "Library/Platform/Render/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <string>

class NullDeviceTest : public ::testing::Test
{
protected:
    NullDeviceTest()
        : null(new Gfx::NullRenderDevice)
        , device(std::unique_ptr<Gfx::PlatformRenderDevice>(null))
    {
    }

    void SetUp() override
    {
        testing::internal::CaptureStdout();
        device.Create(Settings());
        testing::internal::GetCapturedStdout();
        null->ClearCalls();
    }

    static DeviceSettings Settings() { return { 800, 600, false, true }; }

    // What BeginFrame printed.
    std::string BeginFramePrints(bool& began)
    {
        testing::internal::CaptureStdout();
        began = device.BeginFrame();
        return testing::internal::GetCapturedStdout();
    }

    Gfx::NullRenderDevice* null;
    RenderDevice device;
};
