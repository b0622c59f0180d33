// A probe preloaded into the game or into the bare window: it watches the
// buffer swaps from outside, so both are measured the same way and neither
// carries code for it.
//   FRAME_PROBE=first          at the return of the first swap, prints the
//                              wall clock in microseconds since the epoch
//                              and the process's CPU seconds so far (every
//                              thread, user and system), and ends the
//                              process at once
//   FRAME_PROBE=frames:S:N     lets S swaps pass, then prints the process's
//                              CPU seconds (every thread, user and system)
//                              and wall seconds per frame over the next N
//                              swaps, and ends the process
// The figures go to the file FRAME_PROBE_OUT (standard error without one).
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using SwapFunction = void (*)(SDL_Window*);

double Seconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

[[noreturn]] void Report(const char* line)
{
    const char* path = std::getenv("FRAME_PROBE_OUT");
    FILE* out = path ? std::fopen(path, "a") : nullptr;
    std::fputs(line, out ? out : stderr);
    if (out)
        std::fclose(out);
    // Nothing after the measured frame is the program's own work to count.
    _exit(0);
}

struct Window
{
    long skip = 0;
    long count = 0;
    long seen = 0;
    double cpuStart = 0;
    double wallStart = 0;
};

void AfterSwap(Window& window)
{
    ++window.seen;
    if (window.seen == window.skip) {
        window.cpuStart = ProcessCpuSeconds();
        window.wallStart = Seconds(CLOCK_MONOTONIC);
    }
    if (window.seen < window.skip + window.count)
        return;
    char line[128];
    std::snprintf(line, sizeof line, "%.9f %.9f\n", (ProcessCpuSeconds() - window.cpuStart) / double(window.count),
        (Seconds(CLOCK_MONOTONIC) - window.wallStart) / double(window.count));
    Report(line);
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* sdlWindow)
{
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(sdlWindow);
    const char* mode = std::getenv("FRAME_PROBE");
    if (mode == nullptr)
        return;
    if (std::strcmp(mode, "first") == 0) {
        char line[64];
        std::snprintf(line, sizeof line, "%.0f %.6f\n", Seconds(CLOCK_REALTIME) * 1e6, ProcessCpuSeconds());
        Report(line);
    }
    static Window window = [mode] {
        Window w;
        if (std::sscanf(mode, "frames:%ld:%ld", &w.skip, &w.count) != 2 || w.skip < 1 || w.count < 1)
            Report("FRAME_PROBE: expected first or frames:SKIP:COUNT\n");
        return w;
    }();
    AfterSwap(window);
}
