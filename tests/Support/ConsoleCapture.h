// Collects what the program prints to the console (the log's console half)
// for as long as it lives, so tests can check the lines a fault must give.
#pragma once

#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything printed so far; capturing goes on.
    const std::string& Text();
    bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }

private:
    void Collect();

    std::string text;
};
