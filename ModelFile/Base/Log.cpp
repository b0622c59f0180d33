/*
 * Passes the library's messages to one callback installed by the application and turns message
 * types and origins into readable names. The callback record is shared by the whole process, and
 * both LogText and LogFormat consult it for each message. LogFormat builds its text in a local
 * buffer before handing it over.
 */
#include "ModelFile/Base/Log.h"
#include "ModelFile/Api/SinewSetup.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sinew {

namespace {

// A null function means that messages are dropped; userData is handed back to the callback
// untouched.
SinewLogCallback installed = { nullptr, nullptr };

const char* BaseName(const char* path)
{
    // "ModelFile/Base/Log.cpp" becomes "Log.cpp"; a path without a slash is returned whole. The
    // result points into path.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

SINEW_API void SinewSetLogCallback(const SinewLogCallback* callback)
{
    // The record is copied, so the caller's own may go away after the call.
    installed = callback ? *callback : SinewLogCallback { nullptr, nullptr };
}

SINEW_API void SinewGetLogCallback(SinewLogCallback* callback)
{
    if (callback)
        *callback = installed;
}

SINEW_API const char* SinewGetLogMessageTypeString(SinewLogMessageType type)
{
    switch (type) {
    case SinewIgnoredLogMessage:
        return "Ignored";
    case SinewNoteLogMessage:
        return "Note";
    case SinewWarningLogMessage:
        return "Warning";
    case SinewErrorLogMessage:
        return "Error";
    // Values outside the list still get a string, so the result is never null and can be printed
    // directly.
    default:
        return "(unknown type)";
    }
}

SINEW_API const char* SinewGetLogMessageOriginString(SinewLogMessageOrigin origin)
{
    switch (origin) {
    case SinewNotImplementedLogMessage:
        return "NotImplemented";
    case SinewApplicationLogMessage:
        return "Application";
    case SinewWin32SubsystemLogMessage:
        return "Win32Subsystem";
    case SinewMathLogMessage:
        return "Math";
    case SinewMemoryLogMessage:
        return "Memory";
    case SinewMeshLogMessage:
        return "Mesh";
    case SinewVertexLayoutLogMessage:
        return "VertexLayout";
    case SinewSkeletonLogMessage:
        return "Skeleton";
    case SinewTextureLogMessage:
        return "Texture";
    case SinewAnimationLogMessage:
        return "Animation";
    case SinewCurveLogMessage:
        return "Curve";
    case SinewTrackGroupLogMessage:
        return "TrackGroup";
    case SinewControlLogMessage:
        return "Control";
    case SinewModelLogMessage:
        return "Model";
    case SinewPoseLogMessage:
        return "Pose";
    case SinewDeformerLogMessage:
        return "Deformer";
    case SinewFileWritingLogMessage:
        return "FileWriting";
    case SinewFileReadingLogMessage:
        return "FileReading";
    case SinewExporterLogMessage:
        return "Exporter";
    case SinewCompressorLogMessage:
        return "Compressor";
    case SinewStringLogMessage:
        return "String";
    case SinewDataTypeLogMessage:
        return "DataType";
    default:
        return "(unknown origin)";
    }
}

void LogText(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* text)
{
    if (installed.function)
        installed.function(type, origin, text, installed.userData);
}

void LogFormat(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* sourceFile, int32_t sourceLine,
    const char* format, ...)
{
    // Leaves before any formatting, so a message costs little while nobody listens.
    if (installed.function == nullptr)
        return;
    char text[4096];
    int used = std::snprintf(text, sizeof text, "%s(%d): ", BaseName(sourceFile), sourceLine);
    // snprintf returns the length the prefix would have needed, which can exceed the buffer.
    // Starting again at 0 then drops the prefix and keeps the offset and remaining size below
    // within bounds.
    if (used < 0 || used >= static_cast<int>(sizeof text))
        used = 0;
    va_list args;
    va_start(args, format);
    // After "Log.cpp(12): ", 13 characters, 4083 bytes remain: 4082 characters of message and the
    // closing null.
    std::vsnprintf(text + used, sizeof text - static_cast<size_t>(used), format, args);
    va_end(args);
    // text lives on this stack frame, so a callback that wants to keep the message must copy it.
    installed.function(type, origin, text, installed.userData);
}

} // namespace sinew
