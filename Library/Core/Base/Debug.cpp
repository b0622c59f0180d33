/*
 * Formats messages, prints them to stdout and, for errors and warnings, counts them and adds them
 * to the log file. LogError and LogWarning both end in WriteLine, which opens the file anew for
 * each line. Open must run before anything can reach the log, since it sets the file name; it also
 * restarts the counts from 0.
 */
#include "Library/Core/Base/Debug.h"

#include "Library/Platform/System/DiskPathResolver.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Platform/System/SystemFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Guards against a second box from code that runs while the first is modal.
bool messageBoxShowing = false;

// A macro because va_start has to run in the variadic function itself. The buffer is declared
// outside the do block so that the caller can use it; longer text is cut to MessageBytes - 1
// characters.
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
    // Not printf: the text is already formatted and may hold a percent sign.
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

void Debug::Fatal(const char* format, ...)
{
    FORMAT_MESSAGE(text, format);
    Console(text);
    // Logged before the box, so the line is written before the program waits for an answer.
    Instance()->LogError(text);
    Platform::ShowMessageBox(text);
    std::exit(1);
}

int Debug::ShowMessageBox(const char* format, ...)
{
    // A nested call answers 1 and its message is neither printed nor shown.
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
    // The log stands below the file system, which logs through it, so it
    // reaches the disk through the platform's file: "log.txt" has no alias and
    // names the working folder either way.
    fileName = LogFileName;
    opened = true;
    // An existing log is kept and added to; otherwise opening for Write creates it.
    if (SystemFile::Exists(fileName.CStr()))
        return true;
    SystemFile file;
    return OpenLogFile(file, SystemFile::Access::Write);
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

bool Debug::OpenLogFile(SystemFile& file, SystemFile::Access access) const
{
    if (file.Open(fileName.CStr(), access))
        return true;
    // Print, not Warning: a warning would be logged, come back here and fail again without end.
    Print("WARNING!!! Couldn't create file: %s %d\n", DiskPathResolver::ToSystemPath(fileName.CStr()).c_str(),
        file.LastError());
    return false;
}

void Debug::WriteLine(const char* prefix, const char* text) const
{
    SystemFile file;
    if (fileName.Length() == 0 || !OpenLogFile(file, SystemFile::Access::Append))
        return;
    file.WriteAt(prefix, static_cast<int>(std::strlen(prefix)), 0);
    const int length = static_cast<int>(std::strlen(text));
    file.WriteAt(text, length, 0);
    // The length test comes first so that an empty text is not read before its start.
    if (length == 0 || text[length - 1] != '\n')
        file.WriteAt("\n", 1, 0);
}
