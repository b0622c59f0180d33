// The tools' help: a modal popup listing the developer's keys and menus.
#pragma once

class CHelpDialog
{
public:
    void DoModal() { openRequested = true; }
    bool IsOpen() const { return open; }
    void Draw();

private:
    bool openRequested = false;
    bool open = false;
};
