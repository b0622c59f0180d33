// ProcessorInfo: who made the processor, which model it is, and which of
// the MMX, SSE, SSE2 and 3DNow! instruction sets it reports and which of
// them really run. Only the tools show it; the game does not depend on it.
//
// A processor without CPUID leaves the record untouched and reports no
// features. The CPUID readings and instruction probes come from a
// ProcessorProbe, the system's by default, so the decoding can be checked
// against any processor.
#pragma once

#include "Library/Platform/System/Processor.h"

#include <cstdint>

struct CpuIdInfo
{
    char vendorName[13];
    char modelName[30];
    int32_t family;
    int32_t model;
    int32_t stepping;
    // Instruction-set bits (Platform::InstructionSet) the processor reports.
    int32_t features;
    // The reported ones that actually run.
    int32_t osSupport;
    // 0xF once the record is filled.
    int32_t checks;
};

struct ProcessorProbe
{
    bool (*hasCpuId)();
    Platform::CpuIdRegisters (*cpuId)(uint32_t leaf);
    bool (*runsInstructionSet)(int set);
};

const ProcessorProbe& SystemProcessorProbe();

// Fills info when it is not null; answers the features mask.
int GetCpuIdInfo(CpuIdInfo* info, const ProcessorProbe& probe = SystemProcessorProbe());
bool HasCpuId();
bool TestInstructionSet(int set);
// Writes the model's name from the makers' tables into modelName (30 bytes);
// an empty text when the table has none.
void GetCpuModelName(int family, int model, const char* vendorName, char* modelName);
