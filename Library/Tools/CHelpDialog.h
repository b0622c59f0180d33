// The tools' help: a modal ImGui popup "Help" with the developer's keys of
// the enemy placement in a read-only text field, and "OK". The tool frame
// opens it from "Help Me!". Main thread only.
#pragma once

#include <vector>

class CHelpDialog
{
public:
    static constexpr int DialogResource = 185;
    static constexpr int HelpEdit = 1066;
    static constexpr int OkButton = 1;
    static constexpr const char* Caption = "Help";
    // Lines end in a carriage return and a line feed.
    static constexpr const char* HelpText = "Help........\r\n"
                                            "\r\n"
                                            "\r\n"
                                            "Enemy placement:\r\n"
                                            "  1 move enemy+complete path mode\r\n"
                                            "  2 move path point mode\r\n"
                                            "  3 display areas mode\r\n"
                                            "\r\n"
                                            "  edit path\r\n"
                                            "    insert: new path point\r\n"
                                            "    delete: delete path point\r\n"
                                            "    pg.up: next path point\r\n"
                                            "    pg.down: prev. path point\r\n"
                                            "\r\n"
                                            "\r\n"
                                            "\r\n";

    // Opens the dialog; it shows from the next Draw until OK.
    void DoModal();
    // The text field shows the help.
    bool OnInitDialog();
    bool IsOpen() const { return open; }
    // The text field's text.
    const char* GetHelpEditText() const { return helpEdit.data(); }
    void Draw();

private:
    // The text field's characters with their end; ImGui reads them in place.
    std::vector<char> helpEdit { '\0' };
    bool openRequested = false;
    bool open = false;
};
