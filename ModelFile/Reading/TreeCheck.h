// The checks that stand between a file's bytes and everything that follows
// its pointers: type definitions and object trees are walked by their
// definitions, and anything that reaches outside the loaded sections is
// refused with a log line (origin FileReading).
//
// Every reference is judged by the section its fix-up names, and a read of
// a number or a definition's record never meets bytes a fix-up wrote: so
// the verdict follows from the file's bytes alone, wherever the allocator
// placed the sections. A non-zero pointer without a fix-up, or a fix-up
// over anything but a pointer field of the object it lies in, is refused.
//
// A definition must lie in a section, end with an end record, use known
// kinds and embed no cycle or more than MaximumTypeDepth inline levels.
// An object tree may share objects and form cycles through pointers: each
// object is visited once per type, with an explicit stack, so neither a deep
// nor a hostile tree can exhaust the call stack or take quadratic time.
// Every curve of a transform or vector track must be fit for sampling with
// its channel's dimension (SinewCurveIsWellFormed), since the samplers trust
// the curves they are given.
// The file's fix-ups must have been applied (AppliedFixups) and left as
// applied: a pointer that no longer holds what its fix-up wrote is refused.
// Working memory comes from the library's allocator; running out of it fails
// the check.
#pragma once

#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Reading/LoadedFile.h"

#include <cstdint>

namespace sinew {

class TreeCheck
{
public:
    explicit TreeCheck(const SinewLoadedFile& file);
    ~TreeCheck();
    TreeCheck(const TreeCheck&) = delete;
    TreeCheck& operator=(const TreeCheck&) = delete;

    // Checks a definition and the definitions it embeds; gives its object size.
    bool CheckType(SinewSNWReference type, int64_t* objectSize);
    // Checks count consecutive objects of the type at the reference, and
    // with them everything they point to.
    bool CheckTree(SinewSNWReference type, SinewSNWReference object, int64_t count);
    // Whether the bytes overlap a definition checked so far.
    bool OverlapsTypes(const void* start, int64_t byteCount) const;

private:
    struct State;
    State* state;
};

} // namespace sinew
