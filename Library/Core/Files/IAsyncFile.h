// A file whose reads can be started now and collected later, so that the
// preloader can queue reads and go on working.
//
// startRead answers false when the read could not be started; finishRead
// waits for a started read if need be and answers the bytes it moved; poll
// answers true once finishRead would not wait.
#pragma once

class IAsyncFile
{
public:
    virtual ~IAsyncFile() = default;
    virtual bool startRead(void* buffer, int offset, int length) = 0;
    virtual int finishRead() = 0;
    virtual bool poll() = 0;
    virtual bool isPending() = 0;
};
