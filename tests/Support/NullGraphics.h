// The graphics manager over a null platform device, for tests that count
// what reaches the device without drawing anything.
#pragma once

#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <gtest/gtest.h>

inline void StartNullGraphics()
{
    testing::internal::CaptureStdout(); // the device's capability report
    GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
    testing::internal::GetCapturedStdout();
}

inline int CountDeviceCalls(Gfx::CallKind kind)
{
    const auto& null
        = static_cast<const Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform());
    return null.CountCalls(kind);
}

// The last call of that kind, or a call of no kind's arguments when none.
inline Gfx::DeviceCall LastDeviceCall(Gfx::CallKind kind)
{
    const auto& null
        = static_cast<const Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform());
    for (auto call = null.Calls().rbegin(); call != null.Calls().rend(); ++call) {
        if (call->kind == kind)
            return *call;
    }
    return {};
}
