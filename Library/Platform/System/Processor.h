// The processor as the CPUID instruction describes it, and whether an
// instruction of a given set really runs here.
//
// The only place that issues CPUID or the probe instructions. On a
// processor without CPUID (or another architecture) HasCpuId is false and
// every CpuId reading is zero. Probes run one instruction each and catch the
// illegal-instruction signal, restoring the previous handler afterwards;
// they are meant for start-up on the main thread.
#pragma once

#include <cstdint>

namespace Platform {

struct CpuIdRegisters
{
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

bool HasCpuId();
CpuIdRegisters CpuId(uint32_t leaf);

// The instruction sets that RunsInstructionSet can probe, as feature bits.
enum InstructionSet
{
    InstructionSetMmx = 1,
    InstructionSetSse = 2,
    InstructionSetSse2 = 4,
    InstructionSet3DNow = 8,
};

// Runs PXOR (MMX), XORPS (SSE), XORPD (SSE2) or PFRCP (3DNow!) and answers
// whether it ran without a fault; any other value answers true.
bool RunsInstructionSet(int set);

} // namespace Platform
