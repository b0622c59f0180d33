// Stables: what the stable's four stalls show beside their troughs: the box
// with its door (the door swings on the box's own animation), the box
// standing empty, and the bucket standing in the yard.
#pragma once

class SampleWriter;

void WriteStables(SampleWriter& sample);
