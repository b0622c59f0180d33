// Entry of fenhaven: the application object does the whole start-up, runs
// the event loop and answers the exit code (0 when the window is closed).
#include "Library/Application/Application.h"

#include <cstdio>

int main()
{
    // Each log line reaches a pipe or a file as it is written, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    Application application;
    if (!application.InitInstance())
        return 1;
    return application.Run();
}
