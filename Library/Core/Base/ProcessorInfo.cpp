/*
 * Decodes raw CPUID registers into a vendor name, model numbers, a model text and two
 * instruction-set masks. GetCpuIdInfo drives the work: it takes its readings through the given
 * probe, matches the flags against the feature table, asks the probe whether each reported set
 * runs, and has GetCpuModelName pick a text from the maker's table. HasCpuId and
 * TestInstructionSet ask the platform directly instead of going through a probe.
 */
#include "Library/Core/Base/ProcessorInfo.h"

#include <cstring>

namespace {

constexpr uint32_t ExtendedLeaves = 0x80000000u;

struct FeatureBit
{
    int set;
    bool extended; // in leaf 0x80000001 rather than leaf 1
    uint32_t edxBit;
};

// In the order the sets are probed.
constexpr FeatureBit featureBits[] = {
    { Platform::InstructionSetMmx, false, 1u << 23 },
    { Platform::InstructionSet3DNow, true, 1u << 31 },
    { Platform::InstructionSetSse, false, 1u << 25 },
    { Platform::InstructionSetSse2, false, 1u << 26 },
};

const char* AmdModelName(int family, int model)
{
    if (family == 4)
        return "AMD Am486";
    if (family == 6)
        return "AMD ATHLON";
    if (family != 5)
        return "";
    if (model <= 3)
        return "AMD K5";
    if (model <= 5)
        return "";
    if (model <= 7)
        return "AMD K6";
    if (model == 8)
        return "AMD K6-2";
    // GetCpuIdInfo passes a 4-bit model, at most 15, so "Unknown" is reached only by direct
    // callers of GetCpuModelName.
    return model <= 15 ? "AMD K6-3" : "Unknown";
}

const char* IntelModelName(int family, int model)
{
    static const char* const family4[] = { "INTEL 486DX", "INTEL 486DX", "INTEL 486SX", "INTEL 486DX2", "INTEL 486SL",
        "INTEL 486SX2", "Unknown", "INTEL 486DX2E", "INTEL 486DX4" };
    static const char* const family6[] = { "Unknown", "INTEL Pentium-Pro", "Unknown", "INTEL Pentium-II", "Unknown",
        "INTEL Pentium-II", "INTEL Celeron", "INTEL Pentium-III" };
    // The bounds here and for family 6 are the last indexes of the tables and must move with their
    // sizes.
    if (family == 4)
        return model >= 0 && model <= 8 ? family4[model] : "Unknown";
    if (family == 5)
        return model >= 1 && model <= 3 ? "INTEL Pentium" : model == 4 ? "INTEL Pentium-MMX" : "Unknown";
    if (family == 6)
        return model >= 0 && model <= 7 ? family6[model] : "Unknown";
    return "";
}

void CopyVendor(const Platform::CpuIdRegisters& leaf0, char* vendorName)
{
    // The twelve letters of the vendor name come in the order EBX, EDX, ECX, without a terminator.
    std::memcpy(vendorName, &leaf0.ebx, 4);
    std::memcpy(vendorName + 4, &leaf0.edx, 4);
    std::memcpy(vendorName + 8, &leaf0.ecx, 4);
    vendorName[12] = '\0';
}

} // namespace

const ProcessorProbe& SystemProcessorProbe()
{
    static const ProcessorProbe probe = { Platform::HasCpuId, Platform::CpuId, Platform::RunsInstructionSet };
    return probe;
}

int GetCpuIdInfo(CpuIdInfo* info, const ProcessorProbe& probe)
{
    if (!probe.hasCpuId())
        return 0;
    const Platform::CpuIdRegisters leaf0 = probe.cpuId(0);
    const Platform::CpuIdRegisters leaf1 = probe.cpuId(1);
    // The highest extended leaf is asked for first. An answer below 0x80000000 means there are
    // none, so the flags stay 0 and 3DNow! is not reported.
    const uint32_t extendedFlags
        = probe.cpuId(ExtendedLeaves).eax >= ExtendedLeaves ? probe.cpuId(ExtendedLeaves + 1).edx : 0;

    int features = 0;
    int osSupport = 0;
    for (const FeatureBit& bit : featureBits) {
        if (((bit.extended ? extendedFlags : leaf1.edx) & bit.edxBit) == 0)
            continue;
        features |= bit.set;
        if (probe.runsInstructionSet(bit.set))
            osSupport |= bit.set;
    }

    if (info != nullptr) {
        std::memset(info, 0, sizeof *info);
        CopyVendor(leaf0, info->vendorName);
        // An eax of 0x673 gives family 6, model 7 and stepping 3, which is "INTEL Pentium-III" in
        // the Intel table.
        info->family = static_cast<int32_t>((leaf1.eax >> 8) & 0xF);
        info->model = static_cast<int32_t>((leaf1.eax >> 4) & 0xF);
        info->stepping = static_cast<int32_t>(leaf1.eax & 0xF);
        info->features = features;
        info->osSupport = osSupport;
        GetCpuModelName(info->family, info->model, info->vendorName, info->modelName);
        info->checks = 0xF;
    }
    return features;
}

bool HasCpuId()
{
    return Platform::HasCpuId();
}

bool TestInstructionSet(int set)
{
    return Platform::RunsInstructionSet(set);
}

void GetCpuModelName(int family, int model, const char* vendorName, char* modelName)
{
    const char* name = "Unknown";
    if (std::strncmp(vendorName, "AuthenticAMD", 12) == 0)
        name = AmdModelName(family, model);
    else if (std::strncmp(vendorName, "GenuineIntel", 12) == 0)
        name = IntelModelName(family, model);
    // strncpy writes no terminator when the name fills the space, hence the explicit one after it.
    std::strncpy(modelName, name, sizeof CpuIdInfo::modelName - 1);
    modelName[sizeof CpuIdInfo::modelName - 1] = '\0';
}
