// The record a menu hands along with every message of a command: which menu
// runs it, which item issued it (null for the screen's own commands), the
// text after the message name, and the answer of the last message sent.
// The argument points into the running command and is good only while the
// message is being delivered. The three reserved words stay zero.
#pragma once

#include <cstdint>

class Menu;
class MenuItem;

struct MenuMessage
{
    Menu* menu = nullptr;
    MenuItem* sender = nullptr;
    const char* argument = nullptr;
    int result = 0;
    uint32_t reserved[3] = { 0, 0, 0 };
};
