// Entry of fenhaven. The application object will do the real start-up; until
// it exists the program opens the log and announces itself there.
#include "Library/Core/Debug.h"

#include <ctime>

namespace {

void PrintBanner()
{
    const char* const dashes = "---------------------------------------------------";
    Debug::Print("%s\n", dashes);
    Debug::Print("Larkmoorstead\n");
    Debug::Print("%s\n", dashes);
    Debug::Print("Version 1.00\n");
    Debug::Print("\n");
    char started[64] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now);
        local == nullptr || std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", local) == 0)
        started[0] = '\0';
    Debug::Print("Started at: %s\n", started);
}

} // namespace

int main()
{
    Debug::Instance()->Open();
    PrintBanner();
    return 0;
}
