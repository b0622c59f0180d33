/*
 * Keeps one descriptor per object, with -1 meaning closed, and reads and writes at offsets the
 * caller gives. Open translates the path and records the error and whether writes append. ReadAt
 * and WriteAt then hand a single system call to TransferAll, which repeats it until the count is
 * met or nothing more moves. On a closed file they answer 0, as Size does.
 */
#include "Library/Platform/System/SystemFile.h"

#include "Library/Platform/System/DiskPathResolver.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemPath(const char* enginePath)
{
    return DiskPathResolver::ToSystemPath(enginePath);
}

int OpenFlags(SystemFile::Access access)
{
    switch (access) {
    case SystemFile::Access::Read:
        return O_RDONLY;
    case SystemFile::Access::Write:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case SystemFile::Access::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

// Repeats a partial transfer (given the bytes done so far) until count bytes
// have moved, the end is reached or the system refuses.
template <class Transfer> int TransferAll(int count, Transfer transfer)
{
    int total = 0;
    while (total < count) {
        const ssize_t moved = transfer(total);
        // A signal that interrupts the call before a byte has moved is no failure; the same part
        // is tried again.
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            break;
        // With a count of 100, moves of 60 and 40 give 100; 60 and then 0 give 60.
        total += static_cast<int>(moved);
    }
    return total;
}

} // namespace

SystemFile::~SystemFile()
{
    Close();
}

bool SystemFile::Open(const char* enginePath, Access access)
{
    // Reopening must not leak the earlier descriptor; if the new open fails, the object stays
    // closed.
    Close();
    descriptor = ::open(SystemPath(enginePath).c_str(), OpenFlags(access) | O_CLOEXEC, 0644);
    lastError = descriptor < 0 ? errno : 0;
    appending = access == Access::Append;
    return descriptor >= 0;
}

void SystemFile::Close()
{
    if (descriptor >= 0)
        ::close(descriptor);
    // Makes a second Close, such as the destructor's, do nothing; by then the system may have
    // given the number to another file.
    descriptor = -1;
}

int SystemFile::ReadAt(void* destination, int count, int64_t offset) const
{
    if (descriptor < 0 || count <= 0 || offset < 0)
        return 0;
    char* to = static_cast<char*>(destination);
    return TransferAll(count, [&](int done) { return ::pread(descriptor, to + done, count - done, offset + done); });
}

int SystemFile::WriteAt(const void* source, int count, int64_t offset) const
{
    if (descriptor < 0 || count <= 0 || offset < 0)
        return 0;
    const char* from = static_cast<const char*>(source);
    return TransferAll(count, [&](int done) {
        // With O_APPEND the system places every write at the end anyway;
        // plain write says so instead of pretending to honour the offset.
        return appending ? ::write(descriptor, from + done, count - done)
                         : ::pwrite(descriptor, from + done, count - done, offset + done);
    });
}

int64_t SystemFile::Size() const
{
    struct stat info
    {
    };
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0)
        return 0;
    return info.st_size;
}

bool SystemFile::Exists(const char* enginePath)
{
    struct stat info
    {
    };
    // Directories count as well.
    return ::stat(SystemPath(enginePath).c_str(), &info) == 0;
}
