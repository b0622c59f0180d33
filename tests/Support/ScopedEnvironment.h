// Sets an environment variable for the life of the object and then puts
// back what was there, so a test that needs SDL's offscreen video or dummy
// audio sets it itself and leaves the next test the environment it found.
#pragma once

#include <cstdlib>
#include <string>

class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value)
        : name(name)
    {
        const char* old = std::getenv(name);
        hadValue = old != nullptr;
        if (hadValue)
            previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (hadValue)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::string previous;
    bool hadValue = false;
};
