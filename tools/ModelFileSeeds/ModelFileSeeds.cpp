// Writes model files for the fuzz corpus: usage ModelFileSeeds <folder>.
// The files come from the library's writer (a skinned model, a cyclic
// material tree) and from the hand assembler in both byte orders, some of
// them damaged on purpose so that the fuzzer starts on the error paths too.
#include "ModelFile/Objects/ObjectTypes.h"
#include "tests/ModelFile/Support/HandFile.h"
#include "tests/ModelFile/Support/SampleModel.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool Save(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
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
    SinewFileBuilder builder(2, SinewFileInfoTypeTag);
    SinewBuiltFile built;
    std::vector<uint8_t> bytes;
    if (builder.WriteRootTree(SinewMaterialType, &a) && builder.End(&built)) {
        bytes.assign(built.Bytes, built.Bytes + built.Size);
        SinewFree(built.Bytes);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<uint8_t> little = HandFile(false).file.Build();
    std::vector<uint8_t> truncated(little.begin(), little.begin() + 300);
    HandFile older(true);
    older.file.header.formatRevision = 6;
    const bool saved = Save(folder, "model.sn2", sample::Model(12).Write())
        && Save(folder, "cyclic-materials.sn2", CyclicMaterials()) && Save(folder, "hand-little.sn2", little)
        && Save(folder, "hand-big.sn2", HandFile(true).file.Build())
        && Save(folder, "hand-big-revision6.sn2", older.file.Build())
        && Save(folder, "hand-aligned16.sn2", HandFile(false, 16).file.Build())
        && Save(folder, "truncated.sn2", truncated);
    return saved ? 0 : 1;
}
