// The library's own side of the log: how its code reports.
//
// Messages go to the callback the application installed with
// SinewSetLogCallback (see ModelFile/Api/SinewSetup.h); with none installed
// they are dropped. The located forms prefix the text with "file(line): " of
// the reporting source, as every located message of the library begins.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <cstdint>

namespace sinew {

// Logs the text as it is (no location prefix).
void LogText(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* text);

// Logs "file(line): " followed by the formatted text. The text is cut at
// 4095 characters rather than ever written past its buffer.
void LogFormat(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* sourceFile, int32_t sourceLine,
    const char* format, ...) __attribute__((format(printf, 5, 6)));

} // namespace sinew

#define SINEW_LOG_ERROR(origin, ...) ::sinew::LogFormat(SinewErrorLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
#define SINEW_LOG_WARNING(origin, ...)                                                                                 \
    ::sinew::LogFormat(SinewWarningLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
#define SINEW_LOG_NOTE(origin, ...) ::sinew::LogFormat(SinewNoteLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
