// A Squash0 writer for the tests only: the library reads Squash0 but never
// writes it. Matches are found by brute force within a small window, so it
// suits inputs of some kilobytes.
#pragma once

#include "tests/ModelFile/Support/CompressionSamples.h"

#include <vector>

// Stored data for the parts (each a chunk), every whole word reversed on
// request as a writer of the other byte order would store it; empty when the
// output overflowed.
Bytes Squash0Compress(const std::vector<Bytes>& parts, bool byteReversed = false);
