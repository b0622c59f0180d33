/*
 * Replays render-state blocks on the device: one per pass, then the saved values and the closing
 * block at the end.
 */
#include "Library/Graphics/Techniques/Technique.h"

#include "Library/Graphics/Device/GraphicsManager.h"

bool Technique::Begin(bool saveStates)
{
    if (saveStates) {
        saved.Clear();
        for (const RenderStateBlock& pass : passes)
            GraphicsManager::Instance()->SaveRenderStates(pass, saved);
    }
    saveFlag = saveStates;
    return true;
}

void Technique::ApplyPass(int pass)
{
    if (pass >= 0 && pass < GetPassCount())
        GraphicsManager::Instance()->SetRenderStates(passes[size_t(pass)]);
}

void Technique::End()
{
    if (saveFlag)
        GraphicsManager::Instance()->SetRenderStates(saved);
    GraphicsManager::Instance()->SetRenderStates(closing);
}

RenderStateBlock& Technique::AddPass()
{
    // The reference answered is good only until the next AddPass, because a growing vector may
    // move its blocks.
    passes.emplace_back();
    return passes.back();
}
