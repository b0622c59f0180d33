/*
 * Reads CPUID and finds out by trial whether an instruction set runs. RunsInstructionSet puts its
 * own SIGILL handler in place, marks a return point in probeReturn and executes a probe
 * instruction; a fault jumps back there through OnProbeFault. The handler and the return point are
 * shared by the whole process, so two probes must not overlap.
 */
#include "Library/Platform/System/Processor.h"

#include <csetjmp>
#include <csignal>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define FENHAVEN_HAS_CPUID 1
#else
#define FENHAVEN_HAS_CPUID 0
#endif

namespace {

sigjmp_buf probeReturn;

void OnProbeFault(int)
{
    // Returning normally would run the faulting instruction again, so the handler jumps out
    // instead.
    siglongjmp(probeReturn, 1);
}

void RunProbe(int set)
{
#if FENHAVEN_HAS_CPUID
    switch (set) {
    case Platform::InstructionSetMmx:
        asm volatile("pxor %%mm0, %%mm0\n\temms" ::: "mm0");
        break;
    case Platform::InstructionSetSse:
        asm volatile("xorps %%xmm0, %%xmm0" ::: "xmm0");
        break;
    case Platform::InstructionSetSse2:
        asm volatile("xorpd %%xmm0, %%xmm0" ::: "xmm0");
        break;
    case Platform::InstructionSet3DNow:
        // PFRCP mm0, mm0, spelled out: assemblers no longer know 3DNow!.
        asm volatile(".byte 0x0f, 0x0f, 0xc0, 0x96\n\temms" ::: "mm0");
        break;
    }
#endif
}

} // namespace

namespace Platform {

bool HasCpuId()
{
#if FENHAVEN_HAS_CPUID
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

CpuIdRegisters CpuId(uint32_t leaf)
{
    CpuIdRegisters r;
#if FENHAVEN_HAS_CPUID
    if (HasCpuId())
        __cpuid(leaf, r.eax, r.ebx, r.ecx, r.edx);
#endif
    return r;
}

bool RunsInstructionSet(int set)
{
    // Combined bits such as 3 match no single set and answer true without a probe.
    if (set != InstructionSetMmx && set != InstructionSetSse && set != InstructionSetSse2 && set != InstructionSet3DNow)
        return true;
    if (!FENHAVEN_HAS_CPUID)
        return false;
    struct sigaction probe = {};
    struct sigaction previous = {};
    probe.sa_handler = OnProbeFault;
    sigemptyset(&probe.sa_mask);
    sigaction(SIGILL, &probe, &previous);
    // The fault's jump restores the signal mask that the handler blocked.
    const bool ran = sigsetjmp(probeReturn, 1) == 0;
    // After a fault sigsetjmp returns a second time, with 1, so ran is false and the probe is
    // skipped.
    if (ran)
        RunProbe(set);
    sigaction(SIGILL, &previous, nullptr);
    return ran;
}

} // namespace Platform
