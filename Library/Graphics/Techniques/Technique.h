// The block-based technique that every concrete technique derives from: one
// render-state block per pass, a closing block, and the block of device
// values that Begin saved.
//
// Contract:
// - Begin with saveStates records, once per state, the value each state
//   that any pass changes had before the technique; End puts those back and
//   then applies the closing block, so a technique can force fixed values
//   whatever came before.
// - Without saveStates End applies only the closing block.
#pragma once

#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Techniques/TechniqueBase.h"

#include <vector>

class Technique : public TechniqueBase
{
public:
    int GetPassCount() override { return static_cast<int>(passes.size()); }
    bool Begin(bool saveStates) override;
    void ApplyPass(int pass) override;
    void End() override;
    bool IsSupported() override { return true; }

    // Appends a pass and answers its block, for the owner to fill.
    RenderStateBlock& AddPass();
    RenderStateBlock& GetPass(int pass) { return passes[size_t(pass)]; }
    RenderStateBlock& GetClosingStates() { return closing; }

private:
    std::vector<RenderStateBlock> passes;
    RenderStateBlock closing;
    RenderStateBlock saved;
};
