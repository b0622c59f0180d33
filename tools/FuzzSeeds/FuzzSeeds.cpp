// Writes the seed corpora of the pack and settings fuzz targets with the
// engine's own pack writer and settings writer, intact and damaged in the
// ways the readers must refuse:
//
//     FuzzSeeds fuzz
//
// writes fuzz/DataPack/corpus/*.dat and fuzz/ObjectSettings/corpus/*.txt.
#include "Library/Core/AsciiSerializer.h"
#include "Library/Core/ByteStream.h"
#include "Library/Core/DataPack.h"
#include "Library/Core/DataPackWriter.h"
#include "Library/Core/TextBufferFile.h"
#include "tests/Support/SettingsTestObjects.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool Save(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        std::fprintf(stderr, "FuzzSeeds: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

Bytes SamplePack()
{
    const std::string settings(600, 's');
    DataPackWriter writer;
    writer.Add("data\\common\\settings\\cow.txt", settings.data(), static_cast<int>(settings.size()), true);
    writer.Add("data\\common\\plain.bin", "plain", 5, false);
    return writer.Build();
}

// A copy of the sample pack with one 32-bit field of its first entry (or
// header, below 64) changed.
std::string Patched(int offset, uint32_t value)
{
    Bytes pack = SamplePack();
    ByteStream(pack.data() + offset, 4, true).WriteUInt32(value);
    return std::string(pack.begin(), pack.end());
}

bool WritePackSeeds(const std::filesystem::path& corpus)
{
    const Bytes intact = SamplePack();
    const std::string whole(intact.begin(), intact.end());
    const int entry = DataPack::HeaderBytes;
    std::string badStream = whole;
    badStream[static_cast<size_t>(entry + 2 * DataPack::EntryBytes + 4)] ^= 0x5A;
    std::string unterminated = whole;
    unterminated.replace(static_cast<size_t>(entry), DataPackEntry::NameBytes, DataPackEntry::NameBytes, 'n');
    const std::pair<const char*, std::string> seeds[] = {
        { "plain_and_zlib.dat", whole },
        { "empty.dat",
            [] {
                const Bytes empty = DataPackWriter().Build();
                return std::string(empty.begin(), empty.end());
            }() },
        { "truncated_directory.dat", whole.substr(0, static_cast<size_t>(entry + DataPack::EntryBytes + 10)) },
        { "truncated_data.dat", whole.substr(0, whole.size() - 3) },
        { "huge_count.dat", Patched(32, 0xFFFFFFFF) },
        { "entry_past_end.dat", Patched(entry + 104, 0x7FFFFFF0) },
        { "huge_unpacked_size.dat", Patched(entry + 120, 0xFFFFFFFF) },
        { "wrong_unpacked_size.dat", Patched(entry + 120, 601) },
        { "bad_zlib.dat", badStream },
        { "unterminated_name.dat", unterminated },
    };
    for (const auto& [name, bytes] : seeds) {
        if (!Save(corpus / name, bytes))
            return false;
    }
    return true;
}

std::string SettingsText(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

bool WriteSettingsSeeds(const std::filesystem::path& corpus)
{
    Horse horse;
    const std::string text = SettingsText(horse, "Star");
    std::string malformed = text;
    malformed.erase(malformed.find(']'), 1);
    const std::pair<const char*, std::string> seeds[] = {
        { "horse.txt", text },
        { "two_horses.txt", text + SettingsText(horse, "Blaze") },
        { "saddle_only.txt", SettingsText(horse.saddle, "Saddle") },
        { "truncated.txt", text.substr(0, text.size() / 2) },
        { "malformed_group.txt", malformed },
    };
    for (const auto& [name, bytes] : seeds) {
        if (!Save(corpus / name, bytes))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: FuzzSeeds fuzz-folder\n");
        return 2;
    }
    const std::filesystem::path fuzz = argv[1];
    std::filesystem::create_directories(fuzz / "DataPack" / "corpus");
    std::filesystem::create_directories(fuzz / "ObjectSettings" / "corpus");
    const bool written
        = WritePackSeeds(fuzz / "DataPack" / "corpus") && WriteSettingsSeeds(fuzz / "ObjectSettings" / "corpus");
    return written ? 0 : 1;
}
