// An engine render device over a null platform device, created from the
// default configuration (a 1024 x 768 tool-mode window), with the calls of
// its creation forgotten.
#pragma once

#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Settings read from a configuration section holding these elements.
inline std::unique_ptr<CommonSettings> ConfiguredSettings(const std::string& elements = "")
{
    auto settings = std::make_unique<CommonSettings>();
    const std::string text = "<Pc>" + elements + "</Pc>";
    XmlParser parser;
    const std::unique_ptr<XmlNode> section = parser.ParseText(text.c_str(), int(text.size()), "test config");
    settings->ParseConfigSection(*section);
    return settings;
}

// Creates the device without showing what it prints.
inline void CreateQuietly(RenderDevice& device, const CommonSettings& settings = *ConfiguredSettings())
{
    testing::internal::CaptureStdout();
    device.Create(settings);
    testing::internal::GetCapturedStdout();
}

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
        CreateQuietly(device);
        null->ClearCalls();
    }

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
