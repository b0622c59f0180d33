// The About dialog of tool mode: a modal popup with the publisher's notice
// and web address (a hyperlink) and an OK button. Each opening attaches a
// fresh link to the address control, so a link opened before shows unvisited
// again.
#pragma once

#include "Library/Tools/CHyperLink.h"

class CAboutDlg
{
public:
    static constexpr int DialogResource = 100;
    static constexpr int LinkControl = 1056;
    static constexpr const char* Caption = "About Larkmoorstead";
    static constexpr const char* Notice = "Larkmoorstead, a country veterinary practice. Published by Wexo.";
    static constexpr const char* WebAddress = "https://www.wexo.example/larkmoorstead";

    // Opens the dialog; it shows from the next Draw until OK.
    void DoModal();
    // The link takes the address control.
    bool OnInitDialog();
    bool IsOpen() const { return open; }
    void Draw();
    const CHyperLink& GetLink() const { return link; }

private:
    CHyperLink link;
    bool openRequested = false;
    bool open = false;
};
