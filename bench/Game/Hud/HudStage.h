// What the display's benchmarks stand on: a temporary "<CP>" with the
// display's pictures and a font of the default character set drawn as
// blocks 2 to 8 texels wide and 12 high; textures on a device that draws
// nothing; the text display on a batch that only counts the quads of the
// texts (the pictures' quads find no batch open, so the items' own work is
// what is measured); and an input mapper that answers 0 to every action,
// so the display's keys read nothing held.
#pragma once

#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Input/InputMapper.h"
#include "bench/Support/TextBench.h"

#include <filesystem>
#include <memory>

class IdleInput : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int, int) override { return 0.0f; }
    void Update(float) override { }
    bool HasAnyInput() override { return false; }
};

struct HudStage
{
    HudStage();

    std::filesystem::path folder;
    RenderDevice device;
    RenderStateCache cache;
    std::unique_ptr<Font> font;
    CountingBatch batch;
    IdleInput input;
};

// Made on first use and kept for the run.
HudStage& TheHudStage();

// The heap allocations of the executable so far (the counting operator new
// lives in one source file of it, HudStage.cpp).
long HudAllocations();
