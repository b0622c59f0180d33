/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * order carries the guarantee: write, flush, close, rename, then flush the folder, with each step
 * up to the rename run only if the earlier ones succeeded, except the close, which always runs.
 */
#include "Library/Platform/System/FileReplacer.h"

#include "Library/Platform/System/DiskPathResolver.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace FileReplacer {

namespace {

int WriteAll(int descriptor, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t moved = ::write(descriptor, bytes, size);
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (moved < 0 && errno == EINTR)
            continue;
        // Writing nothing sets no errno, so EIO stands in and the loop cannot spin forever.
        if (moved <= 0)
            return moved < 0 ? errno : EIO;
        // write may take only part: after 4096 of 10000 bytes, the next call offers the remaining
        // 5904.
        bytes += moved;
        size -= static_cast<size_t>(moved);
    }
    return 0;
}

// Makes the rename itself durable.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// The one temporary file of a path: a later write replaces what an earlier
// one left.
std::string TemporaryOf(const std::string& target)
{
    return target + ".tmp";
}

} // namespace

int WriteWholeFile(const char* enginePath, const void* data, size_t size)
{
    const std::string target = DiskPathResolver::ToSystemPath(enginePath);
    const std::string temporary = TemporaryOf(target);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno;
    int error = WriteAll(descriptor, static_cast<const char*>(data), size);
    // Flushed before the rename, so the target's name does not come to point at data that has not
    // reached the disk.
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    // An earlier error is kept, since it is the cause worth reporting.
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The new content is already in place, so a failure to flush the folder is not reported.
    SyncFolderOf(target);
    return 0;
}

bool RemoveLeftover(const char* enginePath)
{
    // Builds the name just as WriteWholeFile does, so it must not run while a write to the same
    // path is under way.
    return ::unlink(TemporaryOf(DiskPathResolver::ToSystemPath(enginePath)).c_str()) == 0;
}

} // namespace FileReplacer
