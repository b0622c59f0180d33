// The model library's log.
//
// Every problem the library meets is reported here with a type and an origin
// and then answered with a neutral result (false, 0 or null): the library
// never stops the program. Messages go to the callback the application
// installed with SinewSetLogCallback; with none installed they are dropped.
// SinewLogFormat prefixes the text with "file(line): " of the reporting
// source, as every located message of the library begins.
#pragma once

#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

enum SinewLogMessageType : int32_t
{
    SinewIgnoredLogMessage = 0,
    SinewNoteLogMessage = 1,
    SinewWarningLogMessage = 2,
    SinewErrorLogMessage = 3,
};

// The origin numbers are part of the interface: the application prints their
// names, and the numbers of the older runtime are kept where they are known.
enum SinewLogMessageOrigin : int32_t
{
    SinewNotImplementedLogMessage = 0,
    SinewApplicationLogMessage = 1,
    SinewWin32SubsystemLogMessage = 2,
    SinewMathLogMessage = 3,
    SinewMemoryLogMessage = 4,
    SinewMeshLogMessage = 5,
    SinewVertexLayoutLogMessage = 6,
    SinewSkeletonLogMessage = 7,
    SinewTextureLogMessage = 8,
    SinewAnimationLogMessage = 9,
    SinewCurveLogMessage = 10,
    SinewTrackGroupLogMessage = 11,
    SinewControlLogMessage = 12,
    SinewModelLogMessage = 13,
    SinewPoseLogMessage = 14,
    SinewDeformerLogMessage = 15,
    SinewFileWritingLogMessage = 16,
    SinewFileReadingLogMessage = 17,
    SinewExporterLogMessage = 18,
    SinewCompressorLogMessage = 19,
    SinewStringLogMessage = 20,
    SinewDataTypeLogMessage = 33,
    SinewOnePastLastLogMessageOrigin = 34,
};

typedef void SinewLogFunction(int32_t type, int32_t origin, const char* message, void* userData);

struct SinewLogCallback
{
    SinewLogFunction* function;
    void* userData;
};

SINEW_API void SinewSetLogCallback(const SinewLogCallback* callback);
SINEW_API void SinewGetLogCallback(SinewLogCallback* callback);
SINEW_API const char* SinewGetLogMessageTypeString(int32_t type);
SINEW_API const char* SinewGetLogMessageOriginString(int32_t origin);

// Logs the text as it is (no location prefix).
void SinewLogText(int32_t type, int32_t origin, const char* text);

// Logs "file(line): " followed by the formatted text. The text is cut at
// 4095 characters rather than ever written past its buffer.
void SinewLogFormat(int32_t type, int32_t origin, const char* sourceFile, int32_t sourceLine, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

#define SinewLogError(origin, ...) SinewLogFormat(SinewErrorLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
#define SinewLogWarning(origin, ...) SinewLogFormat(SinewWarningLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
#define SinewLogNote(origin, ...) SinewLogFormat(SinewNoteLogMessage, (origin), __FILE__, __LINE__, __VA_ARGS__)
