// Setting the library up: the allocator, log and name-comparison callbacks
// the application installs, and the names of the log's message types and
// origins.
//
// The callbacks are process-wide. Install them once, before anything is
// loaded, from the thread that uses the library: blocks must be freed by the
// allocator that made them, so the allocator may not change while any block
// is alive.
#pragma once

#include "ModelFile/Api/SinewExport.h"

#include <cstdint>

// Memory. Every block the library takes comes through these callbacks once
// they are installed, and from aligned system blocks before. Alignments are
// powers of two; a failed allocation returns null.
typedef void* SinewAllocateCallback(const char* sourceFile, int32_t sourceLine, intptr_t alignment, intptr_t size);
typedef void SinewDeallocateCallback(const char* sourceFile, int32_t sourceLine, void* block);

// Installs the application's allocator; a null pair restores the built-in one.
SINEW_API void SinewSetAllocator(SinewAllocateCallback* allocate, SinewDeallocateCallback* deallocate);
SINEW_API void SinewGetAllocator(SinewAllocateCallback** allocate, SinewDeallocateCallback** deallocate);

// The log. Every problem the library meets is reported with a type and an
// origin, its text beginning "file(line): " of the reporting source, and then
// answered with a neutral result (false, 0 or null). With no callback
// installed messages are dropped.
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

typedef void SinewLogFunction(
    SinewLogMessageType type, SinewLogMessageOrigin origin, const char* message, void* userData);

struct SinewLogCallback
{
    SinewLogFunction* function;
    void* userData;
};

SINEW_API void SinewSetLogCallback(const SinewLogCallback* callback);
SINEW_API void SinewGetLogCallback(SinewLogCallback* callback);
// The names of the types and origins ("Error", "FileReading", ...), and
// "(unknown type)" or "(unknown origin)" for other values.
SINEW_API const char* SinewGetLogMessageTypeString(SinewLogMessageType type);
SINEW_API const char* SinewGetLogMessageOriginString(SinewLogMessageOrigin origin);

// Name comparisons. The operations that compare names consult the installed
// comparison (0 meaning equal); without one they compare exactly or ignoring
// the case of A to Z, as each says. The user's locale never takes part.
typedef int32_t SinewStringComparisonCallback(const char* a, const char* b);

// Installs the comparison that name lookups consult; null removes it.
SINEW_API void SinewSetStringComparisonCallback(SinewStringComparisonCallback* compare);
// The installed comparison, or null.
SINEW_API SinewStringComparisonCallback* SinewGetStringComparisonCallback();
