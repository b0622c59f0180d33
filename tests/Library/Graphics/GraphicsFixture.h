// The graphics manager over a null platform device on a 1024 x 768 window,
// started and stopped quietly around each test, with helpers that look at
// the calls that reached the device.
#pragma once

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>

class GraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graphics->SetScreenSize(1024, 768);
        testing::internal::CaptureStdout();
        graphics->Init(std::make_unique<Gfx::NullRenderDevice>());
        testing::internal::GetCapturedStdout();
        Null().ClearCalls();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        graphics->Exit();
        testing::internal::GetCapturedStdout();
        graphics->SetScreenSize(800, 600);
    }

    Gfx::NullRenderDevice& Null() const
    {
        return static_cast<Gfx::NullRenderDevice&>(graphics->GetDevice()->GetPlatform());
    }

    int Count(Gfx::CallKind kind) const { return Null().CountCalls(kind); }

    // The draws that reached the device, oldest first: type, base vertex,
    // minimum index, vertex count, start index, primitives.
    std::vector<std::array<uint32_t, 6>> Draws() const
    {
        std::vector<std::array<uint32_t, 6>> draws;
        for (const Gfx::DeviceCall& call : Null().Calls()) {
            if (call.kind == Gfx::CallKind::DrawIndexedPrimitive)
                draws.push_back(call.args);
        }
        return draws;
    }

    GraphicsManager* graphics = GraphicsManager::Instance();
};
