// A file of the operating system, addressed by absolute offsets.
//
// Engine paths keep their Windows form; this is the boundary where "\"
// becomes "/". Reads and writes never move a shared file pointer, so the
// engine's file classes keep their own positions. Failures are answered with
// false or a short count, and the system's error code stays readable through
// LastError for the caller's message; nothing here prints.
#pragma once

#include <cstdint>

class SystemFile
{
public:
    enum class Access
    {
        Read, // an existing file, read only
        Write, // created anew or truncated, write only
        Append, // opened or created; every write goes to the end
    };

    SystemFile() = default;
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    bool Open(const char* enginePath, Access access);
    void Close();
    bool IsOpen() const { return descriptor >= 0; }

    // Bytes transferred; 0 when the system refuses.
    int ReadAt(void* destination, int count, int64_t offset) const;
    int WriteAt(const void* source, int count, int64_t offset) const;

    // The size in bytes, or 0 when it cannot be read.
    int64_t Size() const;

    // The system's error code of the last failed Open.
    int LastError() const { return lastError; }

    static bool Exists(const char* enginePath);

private:
    int descriptor = -1;
    bool appending = false;
    int lastError = 0;
};
