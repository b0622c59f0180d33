// Squash1 against zlib (level 6) on the same data, in one run: a model-like
// buffer (vertex records, a triangle index list, bone names) and a text
// corpus, both generated here, and 47 MiB of this machine's files, where xz
// (level 6) joins in. Speeds are of the uncompressed bytes; the
// counters give each side's compressed size.
#include "ModelFile/Api/SinewCompression.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kDataBytes = 2 << 20;

uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

template <typename T> void Append(Bytes& bytes, const T& value)
{
    const auto* begin = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), begin, begin + sizeof(T));
}

// A skinned grid mesh: position, normal, texture coordinates, four bone
// indexes and weights per vertex, then two triangles per grid cell and a
// table of bone names, as a mesh section of a model file holds them.
Bytes ModelLike()
{
    Bytes bytes;
    uint32_t seed = 17;
    constexpr int kSide = 160;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float u = static_cast<float>(x) / (kSide - 1);
            const float v = static_cast<float>(y) / (kSide - 1);
            const float height = 0.3f * std::sin(6.0f * u) * std::cos(4.0f * v);
            for (float f : { u * 2.0f - 1.0f, height, v * 2.0f - 1.0f, 0.0f, 1.0f, 0.0f, u, v })
                Append(bytes, f);
            const uint8_t bone = static_cast<uint8_t>(x / 20 + (y / 40) * 8);
            const uint8_t weight = static_cast<uint8_t>(255 - Next(seed) % 64);
            for (uint8_t b : { bone, static_cast<uint8_t>(bone + 1), uint8_t { 0 }, uint8_t { 0 }, weight,
                     static_cast<uint8_t>(255 - weight), uint8_t { 0 }, uint8_t { 0 } })
                bytes.push_back(b);
        }
    }
    for (int y = 0; y + 1 < kSide; ++y) {
        for (int x = 0; x + 1 < kSide; ++x) {
            const uint16_t corner = static_cast<uint16_t>(y * kSide + x);
            for (uint16_t index : { corner, static_cast<uint16_t>(corner + 1), static_cast<uint16_t>(corner + kSide),
                     static_cast<uint16_t>(corner + 1), static_cast<uint16_t>(corner + kSide + 1),
                     static_cast<uint16_t>(corner + kSide) })
                Append(bytes, index);
        }
    }
    for (int bone = 0; bytes.size() < kDataBytes; ++bone) {
        const std::string name = "Bip01 Spine" + std::to_string(bone % 64) + " Bone_" + std::to_string(bone);
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.resize(bytes.size() + 4 - name.size() % 4, 0);
    }
    bytes.resize(kDataBytes);
    return bytes;
}

// Sentences of words drawn with falling frequencies, like prose.
Bytes Text()
{
    static const char* const kWords[] = { "the", "horse", "of", "and", "a", "to", "in", "vet", "was", "stable",
        "paddock", "dog", "treated", "with", "her", "practice", "morning", "for", "animals", "bandage", "hamster",
        "budgie", "saddle", "meadow", "field", "forest", "beach", "gallop", "examined", "patient", "clinic", "syringe",
        "fever", "hoof", "brush", "feed" };
    constexpr size_t kCount = sizeof(kWords) / sizeof(kWords[0]);
    Bytes bytes;
    uint32_t seed = 23;
    bool capital = true;
    while (bytes.size() < kDataBytes) {
        const uint32_t r = Next(seed);
        std::string word = kWords[(r % kCount) * (r % 5 + 1) / 5 % kCount];
        if (capital)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        bytes.insert(bytes.end(), word.begin(), word.end());
        capital = r % 9 == 0;
        bytes.push_back(capital ? '.' : ' ');
        if (capital)
            bytes.push_back(r % 4 == 0 ? '\n' : ' ');
    }
    bytes.resize(kDataBytes);
    return bytes;
}

// The files of this machine's libraries, headers and documentation, read in
// name order up to 47 MB: binaries, text and already compressed data mixed
// as a real pack holds them.
Bytes MachineFiles()
{
    constexpr size_t kCorpusBytes = 47u << 20;
    std::vector<std::filesystem::path> files;
    for (const char* root : { "/usr/lib/x86_64-linux-gnu", "/usr/include", "/usr/share/doc" }) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && !it->is_symlink(error))
                files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    Bytes bytes;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const Bytes contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes.insert(bytes.end(), contents.begin(),
            contents.begin() + static_cast<std::ptrdiff_t>(std::min(contents.size(), kCorpusBytes - bytes.size())));
        if (bytes.size() >= kCorpusBytes)
            break;
    }
    return bytes;
}

// Argument 0: model-like; 1: text; 2: this machine's files.
const Bytes& Data(int64_t which)
{
    static const Bytes model = ModelLike();
    static const Bytes text = Text();
    if (which == 2) {
        static const Bytes machine = MachineFiles();
        return machine;
    }
    return which == 0 ? model : text;
}

Bytes Squash1(const Bytes& data)
{
    SinewSquash1Compressor* compressor = SinewSquash1BeginSimple(static_cast<int32_t>(data.size()), 1);
    SinewSquash1Compress(compressor, static_cast<int32_t>(data.size()), data.data());
    void* buffer = nullptr;
    const int32_t size = SinewSquash1End(compressor, &buffer, false);
    Bytes stored(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
    SinewSquash1FreeSimple(compressor);
    return stored;
}

Bytes Deflate(const Bytes& data)
{
    uLongf size = compressBound(data.size());
    Bytes stored(size);
    compress2(stored.data(), &size, data.data(), data.size(), 6);
    stored.resize(size);
    return stored;
}

void Report(benchmark::State& state, const Bytes& data, size_t compressedSize)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
    static const char* const kLabels[] = { "model-like", "text", "machine files" };
    state.SetLabel(kLabels[state.range(0)]);
    state.counters["compressed_bytes"] = static_cast<double>(compressedSize);
    state.counters["ratio"] = static_cast<double>(compressedSize) / static_cast<double>(data.size());
}

// The decoder never reads the padding a reader leaves after stored data, so
// the stored bytes go in as they are.
bool Squash1Inflate(const Bytes& stored, Bytes& output)
{
    return SinewSquash1Decompress(
        false, static_cast<int32_t>(stored.size()), stored.data(), static_cast<int32_t>(output.size()), output.data());
}

Bytes Xz(const Bytes& data)
{
    Bytes stored(lzma_stream_buffer_bound(data.size()));
    size_t size = 0;
    if (lzma_easy_buffer_encode(
            6, LZMA_CHECK_CRC32, nullptr, data.data(), data.size(), stored.data(), &size, stored.size())
        != LZMA_OK)
        size = 0;
    stored.resize(size);
    return stored;
}

bool XzDecode(const Bytes& stored, Bytes& output)
{
    uint64_t memoryLimit = UINT64_MAX;
    size_t in = 0, out = 0;
    return lzma_stream_buffer_decode(
               &memoryLimit, 0, nullptr, stored.data(), &in, stored.size(), output.data(), &out, output.size())
        == LZMA_OK
        && out == output.size();
}

bool ZlibInflate(const Bytes& stored, Bytes& output)
{
    uLongf size = output.size();
    return uncompress(output.data(), &size, stored.data(), stored.size()) == Z_OK && size == output.size();
}

void Encode(benchmark::State& state, Bytes (*compress)(const Bytes&))
{
    const Bytes& data = Data(state.range(0));
    size_t compressed = 0;
    for (auto _ : state)
        compressed = compress(data).size();
    Report(state, data, compressed);
}

// Each codec compresses each data set once, so that repeated and
// interleaved decode rounds time the decoding alone.
const Bytes& Compressed(Bytes (*compress)(const Bytes&), int64_t which)
{
    static std::map<std::pair<Bytes (*)(const Bytes&), int64_t>, Bytes> made;
    const auto [at, added] = made.try_emplace({ compress, which });
    if (added)
        at->second = compress(Data(which));
    return at->second;
}

void Decode(benchmark::State& state, Bytes (*compress)(const Bytes&), bool (*decompress)(const Bytes&, Bytes&))
{
    const Bytes& data = Data(state.range(0));
    const Bytes& stored = Compressed(compress, state.range(0));
    Bytes output(data.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(decompress(stored, output));
    if (output != data)
        state.SkipWithError("round trip differs");
    Report(state, data, stored.size());
}

} // namespace

BENCHMARK_CAPTURE(Encode, Squash1, Squash1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode, ZlibLevel6, Deflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, Squash1, Squash1, Squash1Inflate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, ZlibLevel6, Deflate, ZlibInflate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, XzLevel6, Xz, XzDecode)->Arg(2)->Unit(benchmark::kMillisecond);
