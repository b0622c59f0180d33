// Writes the seed corpora of every model-library fuzz target: usage
// ModelFileSeeds <fuzz folder>; run by hand after a change to a format or
// to a writer or encoder the seeds come from. The committed corpora are
// exactly what it writes, the same bytes on every run (a test checks).
//
// Model files (ModelFileLoad, ModelFileRead, ModelFileSections) come from
// the library's writer (a skinned model, plain and compressed, an
// animation, a cyclic material tree) and from the hand assembler in both
// byte orders. Stored sections and chunks (ModelFileSquash0, ModelFileSquash1)
// come from the Squash encoders over several kinds of data, Ripple images
// (RippleDecode) from the library's encoder in every variant. Some seeds of
// each are damaged on purpose so that the fuzzers start on the error paths
// too.
#include "ModelFile/Api/SinewObjects.h"
#include "ModelFile/Api/SinewTextures.h"
#include "ModelFile/Format/FileLayout.h"
#include "fuzz/ModelFileSquash0/DecompressionFuzzer.h"
#include "fuzz/RippleDecode/RippleFuzzInput.h"
#include "tests/ModelFile/Compression/Squash0TestEncoder.h"
#include "tests/ModelFile/Support/CompressionSamples.h"
#include "tests/ModelFile/Support/HandFile.h"
#include "tests/ModelFile/Support/SampleAnimation.h"
#include "tests/ModelFile/Support/SampleModel.h"
#include "tests/ModelFile/Support/WrittenTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

bool Save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<uint8_t> CyclicMaterials()
{
    SinewMaterial a = {}, b = {};
    SinewMaterialMap aMaps[1] = { { "Diffuse Color", &b } };
    SinewMaterialMap bMaps[1] = { { "Bump", &a } };
    a = { "a", { 1, aMaps }, nullptr, {} };
    b = { "b", { 1, bMaps }, nullptr, {} };
    sinew::FileBuilder builder(2, sinew::FileInfoTypeTag);
    return WriteTree(builder, SinewMaterialType, &a);
}

bool SaveModelFiles(const std::string& folder)
{
    std::vector<uint8_t> little = HandFile(false).file.Build();
    std::vector<uint8_t> truncated(little.begin(), little.begin() + 300);
    // The last stored byte changed: the CRC no longer matches.
    std::vector<uint8_t> wrongCrc = sample::Model(12).Write();
    wrongCrc.back() ^= 0x40;
    HandFile older(true);
    older.file.header.formatRevision = 6;
    sample::Animation badCurve;
    static_cast<SinewCurveDataHeader*>(badCurve.spineTurn->CurveData)->Degree = 4;
    const bool saved = Save(folder, "model.sn2", sample::Model(12).Write())
        && Save(folder, "model-squash1.sn2", sample::Model(12).Write(SinewSquash1Compression))
        && Save(folder, "animation.sn2", sample::Animation().Write())
        && Save(folder, "animation-bad-curve.sn2", badCurve.Write())
        && Save(folder, "cyclic-materials.sn2", CyclicMaterials()) && Save(folder, "hand-little.sn2", little)
        && Save(folder, "hand-big.sn2", HandFile(true).file.Build())
        && Save(folder, "hand-big-revision6.sn2", older.file.Build())
        && Save(folder, "hand-aligned16.sn2", HandFile(false, 16).file.Build())
        && Save(folder, "truncated.sn2", truncated) && Save(folder, "model-wrong-crc.sn2", wrongCrc);
    return saved;
}

using Encoder = std::function<Bytes(const std::vector<Bytes>&, bool)>;

// Each kind of data as a section of three parts (also stored byte-reversed),
// as one chunk, and as that chunk damaged in its middle.
bool SaveStoredSections(const std::string& folder, const Encoder& encode)
{
    const std::vector<std::pair<std::string, Bytes>> samples
        = { { "text", TextBytes(700, 31) }, { "model", ModelLikeBytes(900, 32) }, { "random", RandomBytes(300, 33) },
              { "run", Bytes(300, 0x11) }, { "one", Bytes(1, 0x7F) } };
    bool saved = true;
    for (const auto& sample : samples) {
        // Named copies rather than bindings: clang 14 cannot capture these.
        const std::string& name = sample.first;
        const Bytes& bytes = sample.second;
        const FuzzSection section = { false, false, static_cast<int32_t>(bytes.size()), 85, 128 };
        const auto part
            = [&bytes](int32_t from, int32_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); };
        const std::vector<Bytes> parts = { part(0, section.Stop0()), part(section.Stop0(), section.Stop1()),
            part(section.Stop1(), section.expandedSize) };
        FuzzSection reversed = section;
        reversed.byteReversed = true;
        FuzzSection chunk = section;
        chunk.chunk = true;
        Bytes stored = encode({ bytes }, false);
        saved = saved && Save(folder, name + "-section", PackFuzzInput(section, encode(parts, false)))
            && Save(folder, name + "-reversed", PackFuzzInput(reversed, encode(parts, true)))
            && Save(folder, name + "-chunk", PackFuzzInput(chunk, stored));
        stored[stored.size() / 2] ^= 0x5A;
        saved = saved && Save(folder, name + "-damaged", PackFuzzInput(chunk, stored));
    }
    return saved;
}

// A picture of gradients and stripes in each variant and a few sizes, one of
// them raw, and each wavelet-coded one also damaged in its middle.
bool SaveRippleImages(const std::string& folder)
{
    const std::vector<RippleFuzzImage> images
        = { { 0, 40, 24 }, { 1, 17, 16 }, { 5, 32, 32 }, { 6, 20, 40 }, { 3, 48, 17 }, { 1, 16, 16 } };
    bool saved = true;
    for (const RippleFuzzImage& image : images) {
        Bytes pixels(size_t(image.width) * size_t(image.height) * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i * 7 + (i / 64) * 13) % 251);
        Bytes compressed(size_t(SinewGetMaximumRippleImageSize(image.width, image.height, image.flags, 4)));
        compressed.resize(size_t(SinewRippleCompressTexture(
            image.width, image.height, image.width * 4, pixels.data(), image.flags, 4, compressed.data())));
        const std::string name = "ripple-" + std::to_string(image.flags) + "-" + std::to_string(image.width) + "x"
            + std::to_string(image.height);
        saved = saved && !compressed.empty() && Save(folder, name, PackRippleFuzzInput(image, compressed));
        if (image.width * image.height > 256) {
            compressed[compressed.size() / 2] ^= 0x5A;
            saved = saved && Save(folder, name + "-damaged", PackRippleFuzzInput(image, compressed));
        }
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
        return 2;
    }
    const std::string fuzz = argv[1];
    const bool saved = SaveModelFiles(fuzz + "/ModelFileLoad/corpus") && SaveModelFiles(fuzz + "/ModelFileRead/corpus")
        && SaveModelFiles(fuzz + "/ModelFileSections/corpus")
        && SaveStoredSections(fuzz + "/ModelFileSquash0/corpus", Squash0Compress)
        && SaveStoredSections(fuzz + "/ModelFileSquash1/corpus", Squash1Compress)
        && SaveRippleImages(fuzz + "/RippleDecode/corpus");
    return saved ? 0 : 1;
}
