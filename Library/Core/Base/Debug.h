// The program's log.
//
// Every message goes to the console (standard output). Errors and warnings are
// also appended to "log.txt" with "***ERROR: " or "***WARNING: " before them;
// the file is opened, written and closed for each line, so a crash loses
// nothing, and it is never truncated: runs append to what earlier runs wrote.
// Messages are formatted into 8,192 bytes and cut beyond 8,191 characters.
// Fatal logs, shows a message box and ends the process with exit code 1.
// Message boxes go through the platform's hook; a second box requested while
// one is up is dropped. Everything works before Open, without the file.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Platform/System/SystemFile.h"

class Debug : public Singleton<Debug>
{
public:
    static constexpr int MessageBytes = 8192;
    static constexpr const char* LogFileName = "log.txt";

    static void Print(const char* format, ...) FENHAVEN_PRINTF(1);
    static void Error(const char* format, ...) FENHAVEN_PRINTF(1);
    static void Warning(const char* format, ...) FENHAVEN_PRINTF(1);
    [[noreturn]] static void Fatal(const char* format, ...) FENHAVEN_PRINTF(1);
    // Returns the box's answer, or 1 at once when a box is already showing.
    static int ShowMessageBox(const char* format, ...) FENHAVEN_PRINTF(1);

    // Prepares "log.txt" in the working folder, creating it when missing.
    // Only the first call does anything; it answers false when the file
    // cannot be created (lines are then lost, the console still has them).
    bool Open();

    // The log-file halves of Error and Warning; the text is written as it is.
    void LogError(const char* text);
    void LogWarning(const char* text);

    // The tool frame's "Watches" and "Messages" windows: the log has none,
    // so the hooks do nothing.
    void ShowWatchWindow() { }
    void ShowMessageWindow() { }

    int GetErrorCount() const { return errorCount; }
    int GetWarningCount() const { return warningCount; }

private:
    // Opens the log file, or says on the console why it cannot.
    bool OpenLogFile(SystemFile& file, SystemFile::Access access) const;
    void WriteLine(const char* prefix, const char* text) const;

    bool opened = false;
    int errorCount = 0;
    int warningCount = 0;
    String fileName;
};
