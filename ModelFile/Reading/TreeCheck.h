// The checks that stand between a file's bytes and everything that follows
// its pointers: type definitions and object trees are walked by their
// definitions, and anything that reaches outside the loaded sections is
// refused with a log line (origin FileReading).
//
// A definition must lie in a section, end with an end record, use known
// kinds and embed no cycle or more than MaximumTypeDepth inline levels.
// An object tree may share objects and form cycles through pointers: each
// object is visited once per type, with an explicit stack, so neither a deep
// nor a hostile tree can exhaust the call stack or take quadratic time.
// Every curve of a transform or vector track must be fit for sampling with
// its channel's dimension (SinewCurveIsWellFormed), since the samplers trust
// the curves they are given.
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
    bool CheckType(const SinewDataTypeMember* type, int64_t* objectSize);
    // Checks count consecutive objects of the type at address, and with them
    // everything they point to.
    bool CheckTree(const SinewDataTypeMember* type, const void* address, int64_t count);
    // Whether the bytes overlap a definition checked since the last ForgetTypes.
    bool OverlapsTypes(const void* start, int64_t byteCount) const;
    // Drops what was learnt about definitions, after their memory changed.
    void ForgetTypes();

private:
    struct State;
    State* state;
};

} // namespace sinew
