// A reusable drawing recipe that code wraps around drawing: Begin, then for
// each pass ApplyPass and the drawing of that pass, then End. Apply is the
// one-call start of a one-pass technique.
//
// The base stores whether Begin was asked to save the states its passes
// change, so that End can restore them; what the passes are is the derived
// class's.
#pragma once

class TechniqueBase
{
public:
    TechniqueBase() = default;
    virtual ~TechniqueBase() = default;
    TechniqueBase(const TechniqueBase&) = delete;
    TechniqueBase& operator=(const TechniqueBase&) = delete;

    virtual int GetPassCount() = 0;
    virtual bool Begin(bool saveStates);
    virtual void ApplyPass(int pass) = 0;
    virtual void End() { }
    virtual bool IsSupported() = 0;

    // Begin (saveStates), then pass 0.
    void Apply(bool saveStates);

protected:
    bool saveFlag = false;
};
