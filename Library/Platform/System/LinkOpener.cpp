/*
 * Starts xdg-open on an accepted web address and keeps the child's pid, which a later Open uses to
 * collect it once it has ended.
 */
#include "Library/Platform/System/LinkOpener.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cstring>

#include <vector>

extern char** environ;

namespace LinkOpener {

namespace {

std::vector<pid_t> started;

void ReapFinished()
{
    // With WNOHANG, waitpid answers 0 while the child still runs, and only then is the entry kept.
    std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool IsWebAddress(const char* address)
{
    return address != nullptr && (strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0);
}

int Open(const char* address)
{
    ReapFinished();
    if (!IsWebAddress(address))
        return Refused;
    char program[] = "xdg-open";
    // The argument vector takes non-const text, hence a copy with its terminating zero.
    std::vector<char> link(address, address + std::strlen(address) + 1);
    char* arguments[] = { program, link.data(), nullptr };
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program, nullptr, nullptr, arguments, environ);
    if (error != 0)
        return error;
    started.push_back(pid);
    return 0;
}

} // namespace LinkOpener
