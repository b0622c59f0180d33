// Entry of fenhaven. The application object does the real start-up; until it
// exists the program only announces itself.
#include <cstdio>

int main()
{
    std::printf("Fenhaven - Version 1.00\n");
    return 0;
}
