// Entry of fenhaven: the application object does the whole start-up, runs
// the event loop and answers the exit code (0 when the window is closed).
// The game hooks itself in through its one Main object.
#include "Game/Main.h"
#include "Library/Application/Application.h"

#include <cstdio>

namespace {

// The game's hooks, in the main program before anything starts.
Main game;

} // namespace

int main()
{
    // Each log line reaches a pipe or a file as it is written, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    Application application;
    if (!application.InitInstance())
        return 1;
    return application.Run();
}
