/*
 * Runs the processor detection against a fake probe whose answers come from one global
 * description, so vendors, models and feature bits can be chosen freely. A test first resets and
 * fills that description, then calls the detection, which reads it back through the probe's
 * functions. The model name tables are checked directly, without the probe, and the last test uses
 * the real processor, where only relations between the results can be asserted.
 */
#include "Library/Core/Base/ProcessorInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The processor that the fake probe describes; each test sets it up.
struct FakeProcessor
{
    bool hasCpuId = true;
    const char* vendor = "GenuineIntel";
    uint32_t signature = 0;
    uint32_t features = 0;
    uint32_t extendedFeatures = 0;
    // A mask of the instruction sets that execute when tried, kept apart from the feature bits so
    // that a set can be reported and still not run.
    int runningSets = 0xF;
};
// The probe's functions receive no context, so they read this global; assigning a fresh
// FakeProcessor keeps one test's settings out of the next.
FakeProcessor fake;

Platform::CpuIdRegisters FakeCpuId(uint32_t leaf)
{
    Platform::CpuIdRegisters r;
    // CPUID returns the vendor's twelve characters in the order EBX, EDX, ECX, so the text is
    // spread over the registers that way.
    if (leaf == 0) {
        std::memcpy(&r.ebx, fake.vendor, 4);
        std::memcpy(&r.edx, fake.vendor + 4, 4);
        std::memcpy(&r.ecx, fake.vendor + 8, 4);
    } else if (leaf == 1) {
        r.eax = fake.signature;
        r.edx = fake.features;
    } else if (leaf == 0x80000000u) {
        // Leaf 0x80000000 answers with the highest extended leaf; this value announces that
        // 0x80000001, which holds the extended features, may be read.
        r.eax = 0x80000001u;
    } else if (leaf == 0x80000001u) {
        r.edx = fake.extendedFeatures;
    }
    return r;
}

const ProcessorProbe fakeProbe = {
    [] { return fake.hasCpuId; },
    FakeCpuId,
    [](int set) { return (fake.runningSets & set) != 0; },
};

uint32_t Signature(int family, int model, int stepping)
{
    // Family 15, model 2, stepping 9 gives 0xF29. Nothing is masked, so model and stepping must
    // stay within 0 to 15 or they spill into the next field.
    return static_cast<uint32_t>(family << 8 | model << 4 | stepping);
}

std::string ModelName(int family, int model, const char* vendor)
{
    char name[30];
    GetCpuModelName(family, model, vendor, name);
    return name;
}

} // namespace

TEST(ProcessorInfo, WithoutCpuIdTheRecordIsUntouched)
{
    fake = FakeProcessor();
    fake.hasCpuId = false;
    CpuIdInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(GetCpuIdInfo(&info, fakeProbe), 0);
    EXPECT_EQ(info.checks, 0x5A5A5A5A);
}

TEST(ProcessorInfo, FillsTheRecordAndSeparatesReportedFromRunningSets)
{
    fake = FakeProcessor();
    fake.signature = Signature(15, 2, 9);
    fake.features = 1u << 23 | 1u << 25 | 1u << 26; // MMX, SSE, SSE2
    fake.extendedFeatures = 1u << 31; // 3DNow!
    // SSE is left out although its feature bit is set above: features stays 0xF while osSupport
    // loses that one bit.
    fake.runningSets = Platform::InstructionSetMmx | Platform::InstructionSetSse2 | Platform::InstructionSet3DNow;
    CpuIdInfo info;
    EXPECT_EQ(GetCpuIdInfo(&info, fakeProbe), 0xF);
    EXPECT_STREQ(info.vendorName, "GenuineIntel");
    EXPECT_STREQ(info.modelName, ""); // family 15 is in no table
    EXPECT_EQ(info.family, 15);
    EXPECT_EQ(info.model, 2);
    EXPECT_EQ(info.stepping, 9);
    EXPECT_EQ(info.features, 0xF);
    EXPECT_EQ(info.osSupport, 0xF & ~Platform::InstructionSetSse);
    EXPECT_EQ(info.checks, 0xF);
    // The record is optional: with null the feature mask is still returned.
    EXPECT_EQ(GetCpuIdInfo(nullptr, fakeProbe), 0xF);
}

TEST(ProcessorInfo, ModelNamesComeFromTheMakersTables)
{
    struct Case
    {
        const char* vendor;
        int family;
        int model;
        const char* name;
    };
    // Two kinds of miss are told apart: "Unknown" for an Intel model missing from a family's table
    // or for another maker, and an empty name for an Intel family without a table or an AMD entry
    // that has none.
    const Case cases[] = {
        { "AuthenticAMD", 4, 9, "AMD Am486" },
        { "AuthenticAMD", 5, 3, "AMD K5" },
        { "AuthenticAMD", 5, 4, "" },
        { "AuthenticAMD", 5, 7, "AMD K6" },
        { "AuthenticAMD", 5, 8, "AMD K6-2" },
        { "AuthenticAMD", 5, 15, "AMD K6-3" },
        { "AuthenticAMD", 6, 0, "AMD ATHLON" },
        { "AuthenticAMD", 15, 0, "" },
        { "GenuineIntel", 4, 1, "INTEL 486DX" },
        { "GenuineIntel", 4, 6, "Unknown" },
        { "GenuineIntel", 4, 7, "INTEL 486DX2E" },
        { "GenuineIntel", 4, 8, "INTEL 486DX4" },
        { "GenuineIntel", 4, 9, "Unknown" },
        { "GenuineIntel", 5, 0, "Unknown" },
        { "GenuineIntel", 5, 2, "INTEL Pentium" },
        { "GenuineIntel", 5, 4, "INTEL Pentium-MMX" },
        { "GenuineIntel", 6, 5, "INTEL Pentium-II" },
        { "GenuineIntel", 6, 6, "INTEL Celeron" },
        { "GenuineIntel", 6, 7, "INTEL Pentium-III" },
        { "GenuineIntel", 6, 8, "Unknown" },
        { "GenuineIntel", 3, 0, "" },
        { "CyrixInstead", 5, 2, "Unknown" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelName(c.family, c.model, c.vendor), c.name) << c.vendor << " " << c.family << "/" << c.model;
}

TEST(ProcessorInfo, ThisProcessorRunsWhatItReports)
{
    CpuIdInfo info;
    const int features = GetCpuIdInfo(&info);
    if (!HasCpuId()) {
        EXPECT_EQ(features, 0);
        return;
    }
    EXPECT_EQ(info.checks, 0xF);
    EXPECT_EQ(std::strlen(info.vendorName), 12u);
    // A set may run only if it is also reported, so no bit may be left once the reported ones are
    // removed.
    EXPECT_EQ(info.osSupport & ~features, 0);
    // 3DNow! is gone from current processors: its probe must fault and be
    // caught, not end the test.
    EXPECT_EQ(TestInstructionSet(Platform::InstructionSet3DNow), (features & Platform::InstructionSet3DNow) != 0);
    // A number that names no instruction set counts as running.
    EXPECT_TRUE(TestInstructionSet(99));
}
