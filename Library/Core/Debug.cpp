/*
 * Formats each message into a fixed buffer and prints it to stdout; errors and warnings are also
 * counted and appended to the log file. Open settles the file's name and resets the counts. While
 * that name is empty, messages are still printed and counted, but no line reaches the log.
 */
#include "Library/Core/Debug.h"

#include "Library/Core/Files/File.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/StdFile.h"
#include "Library/Platform/System/Platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Guards against a second box from code that runs while the first is modal.
bool messageBoxShowing = false;

// A macro rather than a function, since va_start must stand in the variadic function itself. The
// buffer is declared outside the loop so that the caller can use it afterwards. Longer messages
// are cut to MessageBytes - 1 characters.
#define FORMAT_MESSAGE(buffer, format)                                                                                 \
    char buffer[Debug::MessageBytes];                                                                                  \
    do {                                                                                                               \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        std::vsnprintf(buffer, sizeof buffer, format, arguments);                                                      \
        va_end(arguments);                                                                                             \
    } while (false)

void Console(const char* text)
{
    std::fputs(text, stdout);
}

} // namespace

void Debug::Print(const char* format, ...)
{
    FORMAT_MESSAGE(text, format);
    Console(text);
}

void Debug::Error(const char* format, ...)
{
    FORMAT_MESSAGE(text, format);
    Console(text);
    Instance()->LogError(text);
}

void Debug::Warning(const char* format, ...)
{
    FORMAT_MESSAGE(text, format);
    Console(text);
    Instance()->LogWarning(text);
}

// Does not return. The message is logged before the box opens, so it is on record while the box
// waits. The platform's box is called directly, so the guard in Debug::ShowMessageBox cannot
// suppress it.
void Debug::Fatal(const char* format, ...)
{
    FORMAT_MESSAGE(text, format);
    Console(text);
    Instance()->LogError(text);
    Platform::ShowMessageBox(text);
    std::exit(1);
}

int Debug::ShowMessageBox(const char* format, ...)
{
    // A nested call answers 1 at once; its message is neither shown nor printed.
    if (messageBoxShowing)
        return 1;
    messageBoxShowing = true;
    FORMAT_MESSAGE(text, format);
    Console(text);
    const int answer = Platform::ShowMessageBox(text);
    messageBoxShowing = false;
    return answer;
}

bool Debug::Open()
{
    if (opened)
        return false;
    errorCount = 0;
    warningCount = 0;
    // Resolved like any other path; without an alias it names the working folder.
    fileName = FileSystem::Instance()->ResolvePath("log.txt");
    // Set before the file is tried, so a later call answers false even when creating the log
    // failed.
    opened = true;
    // An existing log is kept and added to; only a missing one is created here.
    if (FileSystem::Instance()->Exists(fileName.CStr()))
        return true;
    StdFile file;
    return file.open(fileName.CStr(), "w");
}

void Debug::LogError(const char* text)
{
    ++errorCount;
    WriteLine("***ERROR: ", text);
}

void Debug::LogWarning(const char* text)
{
    ++warningCount;
    WriteLine("***WARNING: ", text);
}

void Debug::WriteLine(const char* prefix, const char* text) const
{
    StdFile file;
    // The file is opened anew for each line. A failure is passed over silently, as reporting it
    // through Error would lead straight back here.
    if (fileName.Length() == 0 || !file.open(fileName.CStr(), "a"))
        return;
    file.write(prefix, static_cast<int>(std::strlen(prefix)));
    const int length = static_cast<int>(std::strlen(text));
    file.write(text, length);
    // Text that brings its own line end gets no second one; empty text still ends the line its
    // prefix began.
    if (length == 0 || text[length - 1] != '\n')
        file.write("\n", 1);
}
