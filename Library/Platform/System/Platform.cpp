#include "Library/Platform/System/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* GameTitle = "Larkmoorstead";

bool quitRequested = false;

volatile sig_atomic_t terminationSignal = 0;
volatile sig_atomic_t modalBoxOpen = 0;
pid_t gameProcess = 0;

// Writes the decimal digits of value at out; answers the end. Signal-safe.
char* AppendNumber(char* out, long value)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// Ends the processes the main thread has forked: while a box is open that is
// the box. Only system calls, as a signal handler may make.
void EndBoxProcesses()
{
    char path[64] = "/proc/";
    char* end = AppendNumber(path + 6, gameProcess);
    end = std::strcpy(end, "/task/") + 6;
    end = AppendNumber(end, gameProcess);
    std::strcpy(end, "/children");
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    char list[512];
    const ssize_t length = read(file, list, sizeof list - 1);
    close(file);
    long child = 0;
    for (ssize_t i = 0; i < length; ++i) {
        if (list[i] >= '0' && list[i] <= '9') {
            child = child * 10 + (list[i] - '0');
        } else if (child > 0) {
            kill(static_cast<pid_t>(child), SIGTERM);
            child = 0;
        }
    }
}

void OnTerminationSignal(int signal)
{
    // The box's process was forked with this handler: it just ends.
    if (getpid() != gameProcess)
        _exit(0);
    terminationSignal = signal;
    if (modalBoxOpen != 0)
        EndBoxProcesses();
}

// A headless run (tests, offscreen rendering) has nobody to press OK; the
// text has reached the console already, so the box is answered at once.
bool IsHeadless()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int ShowSdlMessageBox(const char* text)
{
    if (IsHeadless())
        return 1;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, GameTitle, text, nullptr) == 0 ? 1 : 0;
}

Platform::MessageBoxHook messageBoxHook = ShowSdlMessageBox;

} // namespace

// An empty copy may come with null pointers (the data of an empty file);
// the C library may not be handed those even for zero bytes.
unsigned MemoryCopy(void* destination, const void* source, unsigned n)
{
    if (n != 0)
        std::memmove(destination, source, n);
    return n;
}

int MemoryFill(void* destination, int value, unsigned n)
{
    const unsigned char byte = static_cast<unsigned char>(value);
    if (n != 0)
        std::memset(destination, byte, n);
    return static_cast<int>(byte * 0x01010101u);
}

void RequestQuit()
{
    quitRequested = true;
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
}

namespace Platform {

void* Allocate(unsigned n)
{
    return std::malloc(n);
}

void Free(void* p)
{
    std::free(p);
}

int64_t ReadCounter()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t CounterFrequency()
{
    return 1000000000;
}

bool IsQuitRequested()
{
    return quitRequested;
}

void InstallTerminationHandlers()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    gameProcess = getpid();
    terminationSignal = 0;
    struct sigaction action
    {
    };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int GetTerminationSignal()
{
    return terminationSignal;
}

void IgnoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

SystemVersion GetSystemVersion()
{
    static utsname system {};
    SystemVersion version;
    if (uname(&system) != 0)
        return version;
    version.name = system.sysname;
    // "6.1.0-13-amd64": the leading numbers are major, minor and build.
    std::sscanf(system.release, "%d.%d.%d", &version.major, &version.minor, &version.build);
    return version;
}

int ShowMessageBox(const char* text)
{
    if (terminationSignal != 0)
        return 1;
    modalBoxOpen = 1;
    const int answer = messageBoxHook(text);
    modalBoxOpen = 0;
    return answer;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    const MessageBoxHook previous = messageBoxHook;
    messageBoxHook = hook != nullptr ? hook : ShowSdlMessageBox;
    return previous;
}

std::string GetUserDataFolder(const char* organisation, const char* application)
{
    char* path = SDL_GetPrefPath(organisation, application);
    if (path == nullptr)
        return std::string();
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string GetUserConfigFolder(const char* application)
{
    std::string folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative $XDG_CONFIG_HOME is to be ignored, as if it were unset.
    if (configHome != nullptr && configHome[0] == '/')
        folder = configHome;
    else if (home != nullptr && home[0] == '/')
        folder = std::string(home) + "/.config";
    else
        return std::string();
    folder += '/';
    folder += application;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return std::string();
    return folder + '/';
}

} // namespace Platform
