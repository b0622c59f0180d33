// Replaces the platform's message box for its lifetime: every box is
// recorded instead of shown, answers 1 at once, and no test ever blocks on a
// dialog. Only one recorder may live at a time.
#pragma once

#include <string>
#include <vector>

class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The texts of the boxes shown so far, oldest first.
    const std::vector<std::string>& Texts() const;
};
