// Wildcard rules that map a bone name to a track name, such as "Rig *".
//
// A rule is matched against a track name and yields the captured text:
// "?" captures one character (nothing at the end of the name), "*" followed
// by a literal run captures up to where the run and the rest of the rule
// match (a bare "*" captures the rest of the name and ends the match), and
// every other character must equal the name's ignoring the case of A to Z. A
// null rule captures the whole name. Captures are bounded: a capture longer
// than MaximumRuleCapture characters fails the match instead of
// overrunning. Nothing is shared between calls.
#pragma once

#include <cstdint>

namespace sinew {

constexpr int32_t MaximumRuleCapture = 511;

// True when the rule matches the track name and captures exactly name.
bool RuleMapsNameToTrack(const char* rule, const char* trackName, const char* name);

} // namespace sinew
