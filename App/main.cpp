// Entry of fenhaven: the application object does the whole start-up, runs
// the event loop and answers the exit code (123 when the window is closed).
#include "Library/Application/Application.h"

int main()
{
    Application application;
    if (!application.InitInstance())
        return 1;
    return application.Run();
}
