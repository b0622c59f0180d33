// Writes the seed corpora of the Squash fuzz targets from the test encoders:
// valid sections and chunks of several kinds, and a few damaged ones. Run by
// hand after a format change:
//   ModelFileCompressionTests --gtest_also_run_disabled_tests --gtest_filter='*WriteSquashSeeds'
#include "CompressionTestSupport.h"
#include "Squash0TestEncoder.h"

#include "fuzz/ModelFileSquash0/DecompressionFuzzer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using Encoder = std::function<Bytes(const std::vector<Bytes>&, bool)>;

// Writes into the source tree. The corpus folder must already exist, because opening a stream
// creates no directories. A failed assertion returns from this function only, so the caller goes
// on with the next seed.
void WriteSeed(const std::string& folder, const std::string& name, const Bytes& input)
{
    std::ofstream out(std::string(FENHAVEN_SOURCE_DIR) + "/fuzz/" + folder + "/corpus/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    ASSERT_TRUE(out.good()) << name;
}

// Makes four seeds from each sample: a section, its byte-reversed form, a single chunk and a
// damaged copy of that chunk.
void WriteSeeds(const std::string& folder, const Encoder& encode)
{
    const std::vector<std::pair<std::string, Bytes>> samples
        = { { "text", TextBytes(700, 31) }, { "model", ModelLikeBytes(900, 32) }, { "random", RandomBytes(300, 33) },
              { "run", Bytes(300, 0x11) }, { "one", Bytes(1, 0x7F) } };
    for (const auto& [name, bytes] : samples) {
        const FuzzSection section = { false, false, static_cast<int32_t>(bytes.size()), 85, 128 };
        const auto part
            = [&bytes](int32_t from, int32_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); };
        // Cuts the sample at the stops of the same section that is packed in front of it, so the
        // encoded parts agree with the header.
        const std::vector<Bytes> parts = { part(0, section.Stop0()), part(section.Stop0(), section.Stop1()),
            part(section.Stop1(), section.expandedSize) };
        WriteSeed(folder, name + "-section", PackFuzzInput(section, encode(parts, false)));
        FuzzSection reversed = section;
        reversed.byteReversed = true;
        WriteSeed(folder, name + "-reversed", PackFuzzInput(reversed, encode(parts, true)));
        FuzzSection chunk = section;
        chunk.chunk = true;
        Bytes stored = encode({ bytes }, false);
        WriteSeed(folder, name + "-chunk", PackFuzzInput(chunk, stored));
        // XOR with a nonzero value is sure to change the byte; for 100 stored bytes it is the one
        // at index 50. The intact chunk has been written by now.
        stored[stored.size() / 2] ^= 0x5A;
        WriteSeed(folder, name + "-damaged", PackFuzzInput(chunk, stored));
    }
}

} // namespace

// The DISABLED_ prefix keeps ordinary test runs from overwriting the seeds.
TEST(FuzzSeeds, DISABLED_WriteSquashSeeds)
{
    WriteSeeds("ModelFileSquash0", Squash0Compress);
    WriteSeeds("ModelFileSquash1", Squash1Compress);
}
