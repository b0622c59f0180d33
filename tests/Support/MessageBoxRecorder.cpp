/*
 * Hooks the platform's message box and keeps the texts at file level, because the hook function
 * has no recorder object to reach; the earlier hook returns on destruction.
 */
#include "Support/MessageBoxRecorder.h"

#include "Library/Platform/System/Platform.h"

namespace {

std::vector<std::string> texts;
Platform::MessageBoxHook previous = nullptr;

int Record(const char* text)
{
    texts.emplace_back(text);
    return 1;
}

} // namespace

MessageBoxRecorder::MessageBoxRecorder()
{
    texts.clear();
    previous = Platform::SetMessageBoxHook(Record);
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Platform::SetMessageBoxHook(previous);
    texts.clear();
}

const std::vector<std::string>& MessageBoxRecorder::Texts() const
{
    return texts;
}
