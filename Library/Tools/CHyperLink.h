// A line of text that opens itself as a web address when clicked: only
// http and https addresses, through the platform's link opener.
#pragma once

#include "Library/Core/Base/String.h"

class CHyperLink
{
public:
    explicit CHyperLink(const char* address);

    // False when the address is refused or nothing could open it.
    bool Open() const;
    const String& GetAddress() const { return address; }
    void Draw() const;

private:
    String address;
};
