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
    std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool IsWebAddress(const char* address)
{
    return address != nullptr && (strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0);
}

bool Open(const char* address)
{
    ReapFinished();
    if (!IsWebAddress(address))
        return false;
    char program[] = "xdg-open";
    std::vector<char> link(address, address + std::strlen(address) + 1);
    char* arguments[] = { program, link.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    started.push_back(pid);
    return true;
}

} // namespace LinkOpener
