// A patch's place in the grass's drawing order: sorted by key, largest
// (farthest) first, with the unmeasured (-1) last.
#pragma once

struct GrassDrawEntry
{
    float key = -1.0f; // the patch's squared camera distance, or -1
    int index = 0; // the patch in the pool
};
