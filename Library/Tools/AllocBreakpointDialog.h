// Asks for the allocation number at which the heap should stop: a modal
// popup with one number field that stays on top. OK ends it with the
// number; the prompt then reports it.
#pragma once

class AllocBreakpointDialog
{
public:
    static constexpr int DialogResource = 156;
    static constexpr int NumberControl = 1031;
    static constexpr const char* Caption = "Alloc Breakpoint";

    void DoModal() { openRequested = true; }
    bool IsOpen() const { return open; }
    // Number typed when OK was pressed; 0 before.
    int GetResult() const { return result; }
    void SetNumber(int value) { number = value; }
    // What OK does: ends the dialog with the number; prints the breakpoint
    // line when it is above 0.
    void Confirm();
    void Draw();

private:
    int number = 0;
    int result = 0;
    bool openRequested = false;
    bool open = false;
};
