// Writes the seed corpora of the engine's fuzz targets (packs, settings,
// configuration, images, bits) with the engine's own pack, settings and bit
// writers and the image file builders of the reader tests, intact and
// damaged in the ways the readers must refuse:
//
//     FuzzSeeds fuzz
//
// writes the corpus folder of DataPack, DataPackFile, ObjectSettings,
// CastSettings, BinarySettings, ConfigXml, TgaImage, WiiImage, ImageFile,
// BitStream, TextTable, FontCache, ProfileLoad (profiles as plain bytes,
// before the cipher), SaveArchive (settings files, likewise), MenuScreen,
// WavLoader, OggStream, OggLoader, SoundList, MessageBoxLayout,
// FontStrip (glyph strips as their target reads them: size, then alpha),
// ExaminationFiles (the sample's disease and screen files, then files
// that lean on every fallback) and PvsLoad (visibility sets of the two
// elements the target names).
// Seeds of the same name are overwritten; others in those folders (findings
// of earlier runs among them) are left alone.
#include "Game/Data/GameData.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/BinarySerializer.h"
#include "Library/Core/Files/BitStream.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/DataPackWriter.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Library/Graphics/Images/Image.h" // ImageReader.h deletes images inline
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Text/Font.h"
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainPvSet.h"
#include "tests/Library/Audio/SoundFiles.h"
#include "tests/Library/Graphics/ImageFiles.h"
#include "tests/Support/SettingsTestObjects.h"
#include "tools/Kit/ExaminationXml.h"
#include "tools/Kit/GlyphStrip.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/Typeface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace SettingsTestObjects;

namespace {

using Bytes = std::vector<uint8_t>;
// File names and contents of one corpus.
using Seeds = std::vector<std::pair<std::string, std::string>>;

// Two entries, the first of 600 bytes added with `true`, the second of 5 bytes with `false`.
// PackSeeds leans on this order and count: its offsets reach into the first entry, it takes the
// data to begin after two entries, and its wrong size of 601 is one more than the 600 here.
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
    // The pack is built anew on each call, so a seed holds one damage and no other. The offset is
    // not checked; four bytes from it must lie inside the pack.
    Bytes pack = SamplePack();
    ByteStream(pack.data() + offset, 4, true).WriteUInt32(value);
    return std::string(pack.begin(), pack.end());
}

Seeds PackSeeds()
{
    const Bytes intact = SamplePack();
    const std::string whole(intact.begin(), intact.end());
    // The directory follows the header with EntryBytes for each file, so the first entry starts at
    // HeaderBytes. The cut at EntryBytes + 10 beyond that ends ten bytes into the second entry.
    const int entry = DataPack::HeaderBytes;
    std::string badStream = whole;
    // Behind the header and both entries lies the data, and this is its fifth byte. XOR with a
    // nonzero value is sure to change it, while the sizes in the directory stay as they were.
    badStream[static_cast<size_t>(entry + 2 * DataPack::EntryBytes + 4)] ^= 0x5A;
    std::string unterminated = whole;
    // The whole name field is filled with 'n', so no zero ends it. The replacement is as long as
    // what it replaces, which keeps the fields and data behind it at their offsets.
    unterminated.replace(static_cast<size_t>(entry), DataPackEntry::NameBytes, DataPackEntry::NameBytes, 'n');
    return {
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
}

std::string SettingsText(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

Seeds SettingsSeeds()
{
    Horse horse;
    const std::string text = SettingsText(horse, "Star");
    std::string malformed = text;
    // The first closing bracket goes and the rest stays. erase throws when the position is past
    // the end, so the text must contain a bracket.
    malformed.erase(malformed.find(']'), 1);
    return {
        { "horse.txt", text },
        { "two_horses.txt", text + SettingsText(horse, "Blaze") },
        { "saddle_only.txt", SettingsText(horse.saddle, "Saddle") },
        { "truncated.txt", text.substr(0, text.size() / 2) },
        { "malformed_group.txt", malformed },
    };
}

// A copy of a header with one change.
template <typename Header, typename Change> Header With(Header h, Change change)
{
    // The header came in by value, so the caller's stays undamaged. The change has to take its
    // argument by reference, or its edits would be lost.
    change(h);
    return h;
}

// Every image seed is 4 x 4 pixels unless its header says otherwise.
constexpr uint16_t Side = 4;

// Bytes that differ from their neighbours, for colour maps, palettes and
// pixels whose values the readers pass through.
std::string Pattern(size_t count)
{
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i) {
        // Steps of 7 cut to a byte give 1, 8, 15 and so on; index 36 gives 253 and index 37 wraps
        // from 260 to 4. As 7 is odd, the sequence repeats only after 256 bytes.
        out[i] = char(i * 7 + 1);
    }
    return out;
}

// The Side x Side pixels of valueBytes each: the first six alike, so that a
// run crosses from the first row into the second, then no two neighbours
// alike, so that a literal packet crosses the rows after. Single bytes stay
// below 4 to index a four-entry colour map.
std::string TgaPixels(size_t valueBytes)
{
    std::string out;
    for (int i = 0; i < Side * Side; ++i) {
        // Pixels 0 to 5 get 0, which fills the first row of four and half of the second; from
        // pixel 6 on the values go 1, 2, 3, 1 and so on.
        const int value = i < 6 ? 0 : 1 + i % 3;
        for (size_t b = 0; b < valueBytes; ++b) {
            // Each further byte of a pixel is 0x40 higher, so pixel 7 with the value 2 becomes 02
            // 42 82 C2 at four bytes. At one byte nothing is added.
            out += char(value + 0x40 * int(b));
        }
    }
    return out;
}

ImageFiles::TgaHeader TgaHeader(uint8_t type, uint8_t depth, bool topLeft)
{
    ImageFiles::TgaHeader h;
    h.imageType = type;
    h.pixelDepth = depth;
    h.width = h.height = Side;
    // The low bits give the number of alpha bits, and 0x20 says that the first row is the top one.
    // A 32-bit top-left header gets 0x28, a 24-bit bottom-up one 0.
    h.descriptor = uint8_t((depth == 32 ? 8 : 0) | (topLeft ? 0x20 : 0));
    // Types 1 and 9 store indices. Four entries match the values 0 to 3 that TgaPixels makes at
    // one byte, so an unchanged header has no index outside its map.
    if (type == 1 || type == 9) {
        h.colorMapType = 1;
        h.colorMapLength = 4;
        h.colorMapEntrySize = 24;
    }
    return h;
}

// The header, the colour map it announces and always Side x Side pixels,
// run-length packed for types 9 and 10, so a smaller header makes the runs
// reach past the image.
std::string TgaFile(const ImageFiles::TgaHeader& h)
{
    const size_t valueBytes = h.pixelDepth / 8;
    const std::string pixels = TgaPixels(valueBytes);
    const bool runLength = h.imageType == 9 || h.imageType == 10;
    // The map's bits are multiplied out before the division: 4 entries of 24 bits give 12 bytes.
    // The map goes between header and pixels, where TGA has it, whether or not the type uses it.
    return ImageFiles::Tga(h) + Pattern(size_t(h.colorMapLength) * h.colorMapEntrySize / 8)
        + (runLength ? ImageFiles::RunLength(pixels, valueBytes) : pixels);
}

Seeds TgaKinds()
{
    Seeds seeds;
    // Two types, two depths and two origins make eight files. The name is built from the same
    // three values, which keeps it unique; a second seed of the same name would overwrite the
    // first in the corpus folder.
    for (const uint8_t type : { 2, 10 }) {
        for (const uint8_t depth : { 24, 32 }) {
            for (const bool topLeft : { true, false }) {
                seeds.emplace_back("type" + std::to_string(type) + "_" + std::to_string(depth)
                        + (topLeft ? "_top.tga" : "_bottom.tga"),
                    TgaFile(TgaHeader(type, depth, topLeft)));
            }
        }
    }
    for (const uint8_t type : { 1, 9 }) {
        for (const bool topLeft : { true, false }) {
            seeds.emplace_back("type" + std::to_string(type) + (topLeft ? "_map_top.tga" : "_map_bottom.tga"),
                TgaFile(TgaHeader(type, 8, topLeft)));
        }
    }
    seeds.emplace_back("type1_map32_with_id.tga", TgaFile(With(TgaHeader(1, 8, true), [](auto& h) {
        h.colorMapEntrySize = 32;
        h.idLength = 5;
    })));
    // A true-colour file may carry a colour map, which the reader skips.
    seeds.emplace_back("type2_unused_map.tga", TgaFile(With(TgaHeader(2, 24, true), [](auto& h) {
        // TgaHeader announces a map for types 1 and 9 only, so it is set by hand here. TgaFile
        // then puts its 12 bytes in front of the pixels, where a reader that did not skip them
        // would take them for the first four pixels.
        h.colorMapType = 1;
        h.colorMapLength = 4;
        h.colorMapEntrySize = 24;
    })));
    // The descriptor keeps 0x20 and loses the 8: the pixels still have a fourth byte though the
    // header counts no alpha bits.
    seeds.emplace_back(
        "type2_32_no_alpha_bits.tga", TgaFile(With(TgaHeader(2, 32, true), [](auto& h) { h.descriptor = 0x20; })));
    return seeds;
}

Seeds DamagedTgas()
{
    const auto changed
        = [](uint8_t type, uint8_t depth, auto change) { return TgaFile(With(TgaHeader(type, depth, true), change)); };
    const std::string plain = TgaFile(TgaHeader(2, 32, true));
    const std::string packed = TgaFile(TgaHeader(10, 32, true));
    // The pixel data stays that of 4 x 4 whatever the header says. With a height of 1 the image
    // has 4 pixels, and the opening run of 6 passes its end; with a height of 2 it has 8, so the
    // run fits and the literal packet that starts at pixel 6 passes it.
    return {
        { "short_header.tga", plain.substr(0, 10) },
        { "short_pixels.tga", plain.substr(0, plain.size() - 1) },
        { "short_runs.tga", packed.substr(0, packed.size() / 2) },
        { "colour_map_257.tga", changed(1, 8, [](auto& h) { h.colorMapLength = 257; }) },
        { "colour_map_over_1024_bytes.tga",
            changed(9, 8,
                [](auto& h) {
                    // One entry fewer than in the seed above, so here it is the size in bytes that
                    // goes too far: 256 x 40 / 8 is 1280.
                    h.colorMapLength = 256;
                    h.colorMapEntrySize = 40;
                }) },
        { "run_past_image.tga", changed(10, 32, [](auto& h) { h.height = 1; }) },
        { "literal_past_image.tga", changed(10, 24, [](auto& h) { h.height = 2; }) },
        { "no_width.tga", changed(2, 32, [](auto& h) { h.width = 0; }) },
        { "over_largest_side.tga", changed(2, 24, [](auto& h) { h.width = ImageReader::MaxSide + 1; }) },
        { "huge.tga", changed(10, 32, [](auto& h) { h.width = h.height = 65535; }) },
    };
}

ImageFiles::WiiHeader WiiHeader(uint8_t format, uint8_t bpp, uint8_t flags)
{
    ImageFiles::WiiHeader h;
    h.format = format;
    h.bpp = bpp;
    h.width = h.height = Side;
    h.flags = flags;
    // Format 1 alone gets a palette. Its four entries are fewer than the indices that Pattern puts
    // in the pixels, which run 1, 8, 15 up to 106; the seed with 256 colours has an entry for each
    // of them.
    h.paletteColorCount = format == 1 ? 4 : 0;
    return h;
}

// The header, Side x Side pixels at the header's depth and the palette
// entries it announces.
std::string WiiFile(const ImageFiles::WiiHeader& h)
{
    // The pixels come before the palette, the reverse of TgaFile. Bits are multiplied out first:
    // at 4 bits per pixel 4 x 16 / 8 gives 8 bytes, where 4 / 8 alone would give 0. A palette
    // entry takes 3 bytes.
    return ImageFiles::Wii(h) + Pattern(size_t(h.bpp) * Side * Side / 8) + Pattern(size_t(h.paletteColorCount) * 3);
}

Seeds WiiKinds()
{
    Seeds seeds;
    struct Kind
    {
        // `flags` also picks the name's suffix from the table of four below, so it must stay
        // within 0 to 3. Format and flags together must differ from row to row, as the depth is
        // not part of the name.
        uint8_t format, bpp, flags;
    };
    // Bit 0 of the flags marks packed pixels, bit 1 a big-endian file.
    const char* const flagNames[] = { "", "_packed", "_big_endian", "_packed_big_endian" };
    for (const Kind k : { Kind { 1, 8, 0 }, Kind { 1, 8, 2 }, Kind { 2, 16, 0 }, Kind { 2, 16, 1 }, Kind { 3, 16, 0 },
             Kind { 4, 32, 0 }, Kind { 4, 32, 2 }, Kind { 5, 4, 0 }, Kind { 5, 4, 3 }, Kind { 6, 8, 1 },
             Kind { 7, 8, 0 } }) {
        seeds.emplace_back("format" + std::to_string(k.format) + flagNames[k.flags] + ".wii",
            WiiFile(WiiHeader(k.format, k.bpp, k.flags)));
    }
    seeds.emplace_back(
        "format1_256_colours.wii", WiiFile(With(WiiHeader(1, 8, 0), [](auto& h) { h.paletteColorCount = 256; })));
    seeds.emplace_back("format4_opaque.wii", WiiFile(With(WiiHeader(4, 32, 0), [](auto& h) { h.useAlpha = 0; })));
    return seeds;
}

Seeds DamagedWiis()
{
    const auto changed
        = [](uint8_t format, uint8_t bpp, auto change) { return WiiFile(With(WiiHeader(format, bpp, 0), change)); };
    // Format 4 has no palette, so its last byte belongs to a pixel, while format 1 ends in its
    // palette. Cutting one byte from each thus shortens two different parts.
    const std::string pixels = WiiFile(WiiHeader(4, 32, 0));
    const std::string palette = WiiFile(WiiHeader(1, 8, 0));
    // WiiFile sizes the pixels by the depth in the header, so the files of wrong depth are as long
    // as they claim, and it is the pairing of format and depth that is off. The palette of 300 is
    // written in full, 900 bytes, but is more than a one-byte index can reach.
    return {
        { "short_header.wii", pixels.substr(0, 18) },
        { "short_pixels.wii", pixels.substr(0, pixels.size() - 1) },
        { "short_palette.wii", palette.substr(0, palette.size() - 1) },
        { "wrong_depth.wii", WiiFile(WiiHeader(4, 16, 0)) },
        { "wrong_depth_compressed.wii", WiiFile(WiiHeader(5, 8, 0)) },
        { "palette_300.wii", changed(1, 8, [](auto& h) { h.paletteColorCount = 300; }) },
        { "unknown_format.wii", WiiFile(WiiHeader(9, 32, 0)) },
        { "no_width.wii", changed(4, 32, [](auto& h) { h.width = 0; }) },
        { "over_largest_side.wii", changed(2, 16, [](auto& h) { h.width = ImageReader::MaxSide + 1; }) },
        { "huge.wii", changed(4, 32, [](auto& h) { h.width = h.height = 65535; }) },
    };
}

// A cast settings block as the settings editor writes it.
std::string CastBlock(const char* marker, const char* className, const char* name, const std::string& settings)
{
    // Marker, quoted class and quoted name each get a line of their own, then come the settings.
    // No line end is added after them, so a block that follows starts on a new line only if the
    // settings end with one.
    return std::string(marker) + "\n\"" + className + "\"\n\"" + name + "\"\n" + settings;
}

Seeds CastSeeds()
{
    Horse horse;
    const std::string star = SettingsText(horse, "Star");
    const std::string saddle = SettingsText(horse.saddle, "Gate");
    // The settings text stays much the same while what surrounds it varies. "Comet" encloses
    // settings named "Star", and "BLAZE" encloses those of "Blaze", so block and settings differ
    // once in the whole name and once only in case.
    return {
        { "two_horses.txt",
            "lines outside blocks are passed over\n" + CastBlock("OBJECT START", "class Horse", "Star", star)
                + CastBlock("OBJECT START", "class Horse", "BLAZE", SettingsText(horse, "Blaze")) },
        { "dynamic_stall.txt", CastBlock("DYNAMIC OBJECT START", "class Stall", "Gate", saddle) },
        { "unknown_class.txt", CastBlock("DYNAMIC OBJECT START", "class Barn", "Loft", saddle) },
        { "no_class_word.txt", CastBlock("DYNAMIC OBJECT START", "Stall", "Gate", saddle) },
        { "missing_object.txt", CastBlock("OBJECT START", "class Horse", "Comet", star) },
        { "cut_off.txt", CastBlock("OBJECT START", "class Horse", "Star", star.substr(0, star.size() / 2)) },
        { "marker_only.txt", "OBJECT START\n" },
    };
}

std::string BinaryText(std::initializer_list<const char*> names)
{
    TextBufferFile file;
    BinarySerializer writer(file, true);
    Horse horse;
    for (const char* name : names)
        writer.SerializeObject(name, horse);
    // The text is taken only after Flush, since the writer may still hold bytes back until then;
    // without it the intact seed could be short.
    writer.Flush();
    return file.Text();
}

Seeds BinarySeeds()
{
    const std::string one = BinaryText({ "Star" });
    return {
        { "horse.bin", one },
        { "two_horses.bin", BinaryText({ "Star", "Blaze" }) },
        { "truncated.bin", one.substr(0, one.size() / 2) },
        { "empty.bin", "" },
    };
}

Seeds ConfigSeeds()
{
    // The section is shared, so the seeds differ in what stands around it: "pc_over_common.xml"
    // names the state and the project path a second time with other values, and the unclosed seed
    // ends with this section complete but its parent open.
    const std::string common = "<Common>\n  <GameState name=\"BlankState\" level=\"farm\" day=\"3\"/>\n"
                               "  <ProjectPath name=\"data\"/>\n  <CommonPath name=\"data\\common\"/>\n"
                               "  <BreakPoint value=\"12\"/>\n</Common>\n";
    const std::string pc = "<Pc>\n  <Screen width=\"1280\" height=\"720\" vsync=\"false\"/>\n</Pc>\n";
    return {
        { "config.xml", "<Config>\n" + common + pc + "</Config>\n" },
        { "common_only.xml", "<Config>" + common + "</Config>" },
        { "pc_over_common.xml",
            "<Config>" + common + "<Pc><GameState name=\"MenuState\"/><ProjectPath name=\"pc\"/></Pc></Config>" },
        { "screen_without_values.xml", "<Config><Pc><Screen/></Pc></Config>" },
        { "no_sections.xml", "<Config/>" },
        { "unclosed.xml", "<Config>" + common },
    };
}

// Bits written with the engine's writer: fields of several widths, with the
// first byte telling the fuzz target how many bits of the last byte count.
Seeds BitSeeds()
{
    const auto bits = [](int dropped, std::initializer_list<std::pair<int, uint32_t>> fields) {
        BitStream stream;
        for (const auto& [count, value] : fields)
            stream.WriteBits(count, value);
        const std::vector<uint8_t>& bytes = stream.Bytes();
        return std::string(1, char(dropped)) + std::string(bytes.begin(), bytes.end());
    };
    // Fields of 6, 12 and 3 bits make 21, which fill three bytes but for 3 bits, the number passed
    // as `dropped`; a single bit leaves 7. When a field of these two seeds changes, that number
    // has to be worked out again.
    return {
        { "widths.bin", bits(0, { { 6, 5 }, { 5, 0x15 }, { 6, 32 }, { 32, 0xDEADBEEF }, { 6, 0 }, { 5, 3 } }) },
        { "ragged_end.bin", bits(3, { { 6, 12 }, { 12, 0xABC }, { 3, 5 } }) },
        { "one_bit.bin", bits(7, { { 1, 1 } }) },
        { "nothing.bin", std::string(1, '\0') },
    };
}

// Files of the image-file target: a byte choosing the extension and levels,
// then the base file and its mip levels between separators.
Seeds ImageFileSeeds()
{
    const auto input = [](int extension, int levels, std::initializer_list<std::string> files) {
        // One byte holds both choices: with six extensions, `extension` is the remainder by 6 and
        // `levels` the quotient. Extension 3 with 2 levels gives 15, and 15 / 6 is 2, rest 3.
        std::string out(1, char(levels * 6 + extension));
        // The separator goes in once there is more than the leading byte, thus before each file
        // but the first. An empty base file would leave the length at 1 and the second file
        // without its separator.
        for (const std::string& file : files)
            out += (out.size() > 1 ? "|mip|" : "") + file;
        return out;
    };
    const auto tga = [](uint16_t side) {
        // Only the sides in the header shrink; TgaFile still writes 16 pixels, so the 2 x 2 and 1
        // x 1 levels are longer than they say.
        return TgaFile(With(TgaHeader(2, 32, true), [side](auto& h) { h.width = h.height = side; }));
    };
    const auto wii = [](uint8_t format, uint8_t bpp) { return WiiFile(WiiHeader(format, bpp, 0)); };
    const std::string damaged = tga(4).substr(0, 20);
    // Extensions: 0 ".tga", 1 ".wii", 2 ".pc", 3 ".TGA", 4 none, 5 ".png".
    return {
        { "tga_full_chain", input(0, 0, { tga(4), tga(2), tga(1) }) },
        { "tga_two_of_three", input(3, 2, { tga(4), tga(2), tga(1) }) },
        { "tga_damaged_level", input(0, 3, { tga(4), damaged, tga(1) }) },
        { "tga_damaged_base", input(0, 1, { damaged }) },
        { "wii_palette_levels", input(1, 0, { wii(1, 8), wii(1, 8) }) },
        { "pc_dxt", input(2, 1, { wii(5, 4) }) },
        { "pc_16_bit", input(2, 2, { wii(2, 16), wii(3, 16) }) },
        { "no_extension", input(4, 1, { tga(4) }) },
        { "unknown_extension", input(5, 1, { tga(4) }) },
    };
}

// The profile's plain bytes up to its end marker.
std::string PlainProfile(GameData& data)
{
    constexpr int ProfileBytes = 5088;
    Bytes file(ProfileBytes);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), ProfileBytes);
    data.SerializeSave(archive);
    // Four bytes beyond the length EndSave returns are kept too, so the seed that cuts two bytes
    // from the result ends inside them.
    const int used = archive.EndSave() + 4;
    // EndSave leaves the buffer ciphered, and running the cipher again with the same key undoes
    // it. It has to cover the full length that BeginSave was given; the cut to `used` comes only
    // after that.
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), ProfileBytes);
    return std::string(file.begin(), file.begin() + used);
}

// A profile with the practice built up: four horses, caged animals, names
// as long as they may be.
void BuildUp(GameData& data)
{
    const String longest(std::string(GameData::MaxNameLength, 'x').c_str());
    data.SetPlayerName(longest);
    data.SetFacilityLevel(GameData::Stable, 3);
    data.SetFirstHorse(HorseData(longest, 2));
    // The loop starts at 1 because SetFirstHorse has supplied the first. The looks come out as 11,
    // 12 and so on. ProfileSeeds changes horses 1 and 2 afterwards and needs them to be here.
    for (int horse = 1; horse < GameData::OwnHorseSlotCount; ++horse)
        data.AddOwnHorse(HorseData(longest, 10 + horse));
    // One animal of each species, with cage and days taken from its number: species 1 gets cage 1
    // and 1 day, species 2 gets cage 2 and 0 days.
    for (int species = 0; species < AnimalData::SpeciesCount; ++species) {
        AnimalData animal;
        animal.SetSpecies(species);
        animal.SetCageIndex(species % 3);
        animal.SetInpatientDaysRemaining(species % 2);
        data.AddAnimal(animal);
    }
    data.SetFlowerBedsState(3);
}

Seeds ProfileSeeds()
{
    GameData fresh;
    const std::string newGame = PlainProfile(fresh);
    GameData built;
    BuildUp(built);
    const std::string whole = PlainProfile(built);
    // Values that index tables, out of their ranges (the checksums agree).
    GameData damaged;
    // Built up a second time, so that the profile in `whole` stays intact. The wrong values go in
    // before PlainProfile writes them, so the checksums cover them and only a check of the range
    // can catch them.
    BuildUp(damaged);
    damaged.GetHorseData(1).SetSaddle(77);
    damaged.GetHorseData(2).SetCatalogIndex(-9);
    damaged.GetAnimalData(0).SetLocation(1000);
    damaged.GetAnimalData(1).StoreSpecies(-5);
    damaged.GetAnimalData(2).SetTextureVariant(50);
    damaged.SetFacilityLevel(GameData::Stable, 12);
    damaged.SetCurrentHorse(3);
    std::string flipped = whole;
    // Here the change comes after the writing, so the checksums stay those of the unchanged bytes.
    flipped[whole.size() / 2] ^= 0x40;
    return {
        { "new_game.sav", newGame },
        { "built_up.sav", whole },
        { "out_of_range.sav", PlainProfile(damaged) },
        { "cut_in_general.sav", whole.substr(0, 30) },
        { "cut_halfway.sav", whole.substr(0, whole.size() / 2) },
        { "cut_before_end_marker.sav", whole.substr(0, whole.size() - 2) },
        { "flipped_byte.sav", flipped },
    };
}

Seeds TextTableSeeds()
{
    // The line ends vary: "\r\n" in the first file, "\n" alone in the fourth and "\r" alone in the
    // other three. A hex escape in C++ runs on while hex digits follow, so the letter after \x01
    // and \xA0 must not be one of a to f. The number -2147483649 is one below the smallest 32-bit
    // int.
    return {
        { "english.csv", "ID;Text;Note\r\n5;Yes\r\n6;No\r\n7;first\r\n7;second\r\n# comment\r\n12070;Fenhaven\r\n" },
        { "quotes.csv", "9;\"a;b\";c\r10;\"\"\r11;say \"\"hi\"\"\r12;\"open\r13;x\x01y\xA0z\r" },
        { "markup.csv",
            "1;Hello <color 255 0 0>red</color> world\r2;<scale 2>Big</scale> a<br><br>b\r"
            "3;<center>&lt;b&gt; R&D &xABCDE\r4;<gradient 1 2 3 4 5 6 7 8><i><offset 1 2>x</offset>\r"
            "5;<valign bottom><halign right><vBlockAlign center>y</valign></halign>\r6;<color 1>&x\r" },
        { "line_feeds_only.csv", "1;a\n2;b\n" },
        { "no_separator.csv", "-2147483649\r+1\r 3;;\r" },
    };
}

Seeds MenuScreenSeeds()
{
    // Adjacent raw strings join with nothing between them, so a piece that goes on inside a tag
    // starts with a blank. The attributes seed gives lists that are too short, too long, empty or
    // without numbers.
    return {
        { "title.xml",
            R"(<Screen fullScreen="true" OnBack="CloseMenu" OnLoad="Hello" fadespeed="2">)"
            R"(<Logic name="MiscMenuLogic"/>)"
            R"(<Button name="play" position="300,380" size="200,40" text="%12070%" OnSelect="ShowSubMenu About"/>)"
            R"(<WrappableButton name="wrap" position="0,0" size="20,20" text="a long text to wrap"/>)"
            R"(<AdvancedButton name="adv" group="g" showPointer="true" pointerTextureRect="0,0,8,8"/></Screen>)" },
        { "groups.xml",
            R"(<S menuNavigation="false" suppressRendering="TRUE"><Group OnCreate="Platform pc">)"
            R"(<Button name="pc" OnSelect="A x;;B; C" fademode="scroll left"/></Group>)"
            R"(<Group OnCreate="Platform wii"><Button/></Group><Macro name="Missing" x="y"/></S>)" },
        { "attributes.xml",
            R"(<S><Button name="b" position="1" size="x,y" alternateArea="1,2,3" clickAreaScale="2,2")"
            R"( enableAlternateAreaScaling="true" color="1,2,3,4,5" highlightColor="" disabledColor=",,,")"
            R"( highLightAlphaBase="-5" textScale="nan" halign="middle" valign="BOTTOM" texture="<CP>\x.tga")"
            R"( highlightTexture="h.tga" additionalTexture="a.tga" OnUpdate="Tick" fademode="alpha"/></S>)" },
        { "closing.xml", R"(<S OnUpdate="CloseImmediately"><Button OnSelect="CloseSubImmediately;ShowMenu x"/></S>)" },
        { "placeholders.xml", R"(<S><Button name="%a%%%1%%-2147483649%%%"/></S>)" },
    };
}

// A cache of two glyphs "AB" with one kerning pair, written field by field.
std::string FontCacheBytes(uint32_t version)
{
    // The terms follow the order of the writes below and come to 96 bytes. The buffer has a fixed
    // size, so a field added below needs its bytes added here. FontCacheSeeds relies on the same
    // order, which puts the glyph count at 4 + 4 + 3 = 11.
    Bytes bytes(4 + 4 + 3 + 4 + 2 * 20 + 20 + 3 + 8 + 4 + 6);
    ByteStream out(bytes.data(), static_cast<int>(bytes.size()), false);
    out.WriteUInt32(version);
    out.WriteInt32(3);
    // The length 3 written before takes in the literal's closing zero. The kerning pair further
    // down is two bytes with none.
    out.WriteBytes("AB", 3);
    out.WriteInt32(2);
    for (int i = 0; i < 2; ++i) {
        out.WriteInt32(1);
        for (float value : { 4.0f * i, 0.0f, 3.0f, 6.0f })
            out.WriteFloat(value);
    }
    out.WriteInt32(16);
    out.WriteInt32(8);
    for (float value : { 2.0f, 0.0f, 2.0f })
        out.WriteFloat(value);
    for (bool flag : { true, false, false })
        out.WriteBool(flag);
    out.WriteFloat(6.0f);
    out.WriteFloat(0.0f);
    out.WriteInt32(1);
    out.WriteBytes("AB", 2);
    out.WriteFloat(-1.5f);
    return std::string(bytes.begin(), bytes.end());
}

Seeds FontCacheSeeds()
{
    const std::string intact = FontCacheBytes(Font::CacheVersion);
    std::string hugeCount = intact;
    // With the low byte first this is 2147483647 glyphs in a file of 96 bytes. Four bytes replace
    // four, so what follows keeps its place.
    hugeCount.replace(11, 4, "\xFF\xFF\xFF\x7F");
    std::string longCharset = intact;
    longCharset.replace(4, 4, "\x00\x10\x00\x00");
    return {
        { "two_glyphs.fnt", intact },
        { "truncated.fnt", intact.substr(0, intact.size() - 4) },
        { "huge_glyph_count.fnt", hugeCount },
        { "charset_past_end.fnt", longCharset },
        { "version_only.fnt", intact.substr(0, 4) },
    };
}

// A settings file's plain bytes, all of them.
std::string PlainSettings(GameSettings& settings)
{
    constexpr int FileBytes = 5088;
    Bytes file(FileBytes);
    SaveGameArchive archive;
    archive.BeginSave(file.data(), FileBytes);
    settings.SerializeChunks(archive);
    archive.EndSave();
    // Unlike PlainProfile this keeps the whole buffer, so the length EndSave returns is not
    // needed. The cipher is again undone over as many bytes as BeginSave was given.
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), FileBytes);
    return std::string(file.begin(), file.end());
}

Seeds SaveArchiveSeeds()
{
    GameSettings defaults;
    const std::string whole = PlainSettings(defaults);
    GameSettings wild;
    wild.SetMusicVolume(7.0f);
    wild.SetSoundVolume(-1.0f);
    wild.SetLanguage(42);
    wild.SetScreenSize(-5, 100000);
    wild.SetQuality(9);
    // The "Graphics" chunk's first value.
    std::string damagedGraphics = whole;
    // The offset counts on the chunks written before "Graphics"; a field added to one of them
    // moves the value away from 54.
    damagedGraphics[54] ^= 0x10;
    std::string wrongMagic = whole;
    wrongMagic[0] ^= 0x01;
    // Nothing is serialized between BeginSave and EndSave, so the file holds only what the archive
    // writes by itself, in 64 bytes instead of 5088.
    Bytes empty(64);
    SaveGameArchive archive;
    archive.BeginSave(empty.data(), int(empty.size()));
    archive.EndSave();
    SaveCipher(SaveGameArchive::DefaultKey, empty.data(), int(empty.size()));
    return {
        { "settings.sav", whole },
        { "out_of_range.sav", PlainSettings(wild) },
        { "damaged_graphics.sav", damagedGraphics },
        { "wrong_magic.sav", wrongMagic },
        { "cut_in_game.sav", whole.substr(0, 40) },
        { "a_byte_more.sav", whole + "x" },
        { "nothing_saved.sav", std::string(empty.begin(), empty.end()) },
    };
}

// A short tune, one cut short, and a file that is no Ogg stream.
Seeds OggStreamSeeds()
{
    // Channels and rate go to both Tune and OggBytes and must agree, or the stream would describe
    // other samples than it holds.
    const std::string tune = SoundFiles::OggBytes(SoundFiles::Tune(0.2f, 1, 8000, { 440.0f, 660.0f }, 0.05f), 1, 8000);
    return { { "tune.ogg", tune }, { "cut_short.ogg", tune.substr(0, tune.size() / 2) },
        { "no_ogg_stream.ogg", "This is no Ogg stream, only text that ends in .ogg\n" } };
}

// Whole sound effects: mono and stereo tunes, one cut short, one with its
// headers and no sound, and a file that is no Ogg stream.
Seeds OggLoaderSeeds()
{
    const std::string mono = SoundFiles::OggBytes(SoundFiles::Tune(0.2f, 1, 8000, { 440.0f, 660.0f }, 0.05f), 1, 8000);
    const std::string stereo = SoundFiles::OggBytes(SoundFiles::Tune(0.1f, 2, 11025, { 330.0f }, 0.05f), 2, 11025);
    // The last seed begins with "OggS", the mark an Ogg page starts with, so it gets past a look
    // at the first four bytes, which the plain text in OggStreamSeeds does not.
    return { { "mono.ogg", mono }, { "stereo.ogg", stereo }, { "cut_short.ogg", mono.substr(0, mono.size() * 2 / 3) },
        { "headers_only.ogg", SoundFiles::OggBytes({}, 1, 8000) },
        { "no_ogg_stream.ogg", "OggS but nothing that follows is a page\n" } };
}

// "count" lines of one event each, named from its number.
std::string NumberedEvents(int count)
{
    // The number goes into both the event and its file, so no two lines are alike. The callers' 70
    // and 520 lines are 6 and 8 more than the counts in their seeds' names.
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "\"event" + std::to_string(i) + "\" \"Sfx\\sound" + std::to_string(i) + ".wav\"\r\n";
    return lines;
}

// Audio groups and music lists, and the lines both skip.
Seeds SoundListSeeds()
{
    // The explicit length of 16 keeps the two zeros in the last text; without it the string would
    // end at the first. In "odd_lines.txt" 250 characters stand in front of a quoted pair on the
    // same line, and the final line has no line end.
    return {
        { "group.txt",
            "\"buttonClick\" \"Menu\\click.wav\"\r\n# a comment\r\n\r\n\"toggle\"\t\"Menu\\toggle\" after\r\n" },
        { "music.txt", "\"Menu\" \"Music\\menu.ogg\"\n\"Yard\" \"Music\\yard\"\n\"Menu\" \"Music\\again.ogg\"\n" },
        { "more_than_64_cues.txt", NumberedEvents(70) },
        { "more_than_512_events.txt", NumberedEvents(520) },
        { "odd_lines.txt",
            std::string("\"a\"\"b\"\r\"three\" \"quotes\r\"\"\"\"\r\"x\r") + std::string(250, 'q')
                + "\"long\" \"line\"\r" + "\"no end\" \"of file\"" },
        { "nul_inside.txt", std::string("\"na\0me\" \"fi\0le\"\n", 16) },
    };
}

// The message-box layout as the game's boxes read it, and damaged forms.
Seeds MessageBoxLayoutSeeds()
{
    const std::string whole = R"(<MessageBox><Images Texture="box.tga">)"
                              R"(<Image name="backgroundBig" textureRect="0,0,200,100" scale="2"/>)"
                              R"(<Image name="twoButtonsOverlayBig" textureRect="0,100,50,50" scale="1"/>)"
                              R"(<Image name="backgroundSmall" textureRect="0,0,20,10" scale="1"/>)"
                              R"(<Image name="twoButtonsOverlaySmall" textureRect="0,0,5,5"/></Images>)"
                              R"(<PositionOffsets><Offset name="firstOffsetBig" offset="10,50"/>)"
                              R"(<Offset name="secondOffsetBig" offset="300,50"/>)"
                              R"(<Offset name="firstTextOffsetBig" offset="150,120"/>)"
                              R"(<Offset name="secondTextOffsetSmall" offset="-5,1e30"/></PositionOffsets>)"
                              R"(<Areas><TitleArea rect="1,2,3,4"/><BodyArea rect="5,6,7,8"/></Areas>)"
                              R"(<PcIconAreas><I Rect="0,0,10,10"/><I Rect="10,0,10,10"/><I Rect="20,0,10,10"/>)"
                              R"(<I Rect="30,0,10,10"/><I Rect="nan,inf,-1,x"/></PcIconAreas>)"
                              R"(<PcButtons><FirstButton size="40,40"/><SecondButton size="40,40"/>)"
                              R"(<FirstTextButton text="%11050%"/><SecondTextButton/></PcButtons></MessageBox>)";
    std::string withoutButtons = whole;
    // The section goes from its opening tag up to the closing tag of the whole layout, which
    // stays, so the XML is still well formed. Both positions are found before erase changes the
    // text.
    withoutButtons.erase(
        withoutButtons.find("<PcButtons>"), withoutButtons.find("</MessageBox>") - withoutButtons.find("<PcButtons>"));
    return {
        { "layout.xml", whole },
        { "without_buttons.xml", withoutButtons },
        { "no_icons.xml", "<M><Images/><PositionOffsets/><Areas/><PcIconAreas/><PcButtons/></M>" },
        { "texture_is_the_layout.xml",
            R"(<M><Images Texture="<CP>/Menu/Settings/MessageBox.xml">)"
            R"(<Image name="backgroundBig" textureRect="0,0,99999,99999" scale="1e38"/>)"
            R"(</Images></M>)" },
        { "unclosed.xml", whole.substr(0, whole.size() / 2) },
    };
}

// A strip as the FontStrip target reads it: width - 1 (two bytes) and
// height - 1, then the alpha of each pixel, row by row.
std::string StripSeed(int width, int height, const std::function<uint8_t(int x, int y)>& alpha)
{
    // Storing one less lets a single byte cover heights of 1 to 256. A width of 1024 becomes 1023,
    // the bytes FF and 03 with the low one first; a height of 64 becomes 63.
    std::string seed = { char((width - 1) & 0xFF), char((width - 1) >> 8), char(height - 1) };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            seed += char(alpha(x, y));
    }
    return seed;
}

// The kit's strip of a small face, cut to what the target takes.
std::string KitStripSeed()
{
    const Kit::Typeface face(Kit::DejaVuFile("DejaVuSans.ttf"), 9);
    const std::string tga = Kit::GlyphStripTga(face);
    constexpr size_t HeaderBytes = 18;
    // A TGA header holds the width in bytes 12 and 13 and the height in 14 and 15, low byte first.
    // The casts to uint8_t keep a char of 0x80 or more from turning negative.
    const int width = uint8_t(tga[12]) | uint8_t(tga[13]) << 8;
    const int height = uint8_t(tga[14]) | uint8_t(tga[15]) << 8;
    // The strip is cut at 1024 columns and 64 rows, but the offset still steps by the full width,
    // since that is how far apart the rows lie in the file. The alpha is the last of a pixel's
    // four bytes.
    return StripSeed(std::min(width, 1024), std::min(height, 64),
        [&](int x, int y) { return uint8_t(tga[HeaderBytes + (size_t(y) * size_t(width) + size_t(x)) * 4 + 3]); });
}

Seeds FontStripSeeds()
{
    // In "steps.bin" each block of four columns has three with ink and one clear, and starts two
    // rows lower than the block before: column 9 is in block 2 and has ink from row 4 down.
    return {
        { "kit_strip.bin", KitStripSeed() },
        // Blocks 1, 2 and 3 clear columns apart: only the last gap parts two glyphs.
        { "gaps.bin",
            StripSeed(24, 6, [](int x, int) { return uint8_t(x == 2 || x == 4 || x == 7 || x == 11 ? 255 : 0); }) },
        { "steps.bin",
            StripSeed(20, 12, [](int x, int y) { return uint8_t(y >= x / 4 * 2 && x % 4 != 3 ? 200 : 0); }) },
        { "no_ink.bin", StripSeed(16, 4, [](int, int) { return uint8_t(0); }) },
        { "one_wide_glyph.bin", StripSeed(1024, 8, [](int, int) { return uint8_t(1); }) },
        { "one_pixel.bin", StripSeed(1, 1, [](int, int) { return uint8_t(9); }) },
        { "bottom_row_only.bin", StripSeed(9, 5, [](int x, int y) { return uint8_t(y == 4 && x != 4 ? 7 : 0); }) },
    };
}

std::string WithByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// Every format the WAV reader takes, and damaged files.
Seeds WavSeeds()
{
    Seeds seeds;
    // Two depths, two channel counts and three fmt sizes make twelve intact files. Channels and
    // rate are set before the tone is made, because it is made from them.
    for (const int bits : { 8, 16 }) {
        for (const int channels : { 1, 2 }) {
            for (const int fmtBytes : { 16, 18, 40 }) {
                SoundFiles::Wav wav;
                wav.bits = bits;
                wav.channels = channels;
                wav.fmtBytes = fmtBytes;
                wav.rate = 8000;
                wav.data = SoundFiles::PcmBytes(SoundFiles::Tone(64, channels, wav.rate, 500.0f, 0.5f), bits);
                seeds.emplace_back("tone_" + std::to_string(bits) + "bit_" + std::to_string(channels) + "ch_fmt"
                        + std::to_string(fmtBytes) + ".wav",
                    SoundFiles::WavBytes(wav));
            }
        }
    }
    SoundFiles::Wav base;
    base.data = SoundFiles::PcmBytes(SoundFiles::Tone(32, 1, base.rate, 500.0f, 0.5f), 16);
    // With a fmt chunk of 16 bytes the WAVE tag is at 8, the fmt tag at 12, its size at 16 to 19,
    // the data tag at 36 and the data size at 40 to 43. The seeds patched or cut from this file
    // use these offsets, so they depend on the default layout of Wav.
    const std::string good = SoundFiles::WavBytes(base);
    const auto variant = [&base](auto change) {
        SoundFiles::Wav wav = base;
        change(wav);
        return SoundFiles::WavBytes(wav);
    };
    seeds.emplace_back("no_wave_tag.wav", WithByte(good, 8, 'X'));
    seeds.emplace_back("no_fmt_tag.wav", WithByte(good, 12, 'X'));
    seeds.emplace_back("no_data_tag.wav", WithByte(good, 36, 'X'));
    seeds.emplace_back("fmt_12_bytes.wav", variant([](SoundFiles::Wav& w) { w.fmtBytes = 12; }));
    // Byte 19 is the highest of the fmt size, so 16 becomes 0x7F000010.
    seeds.emplace_back("fmt_size_past_end.wav", WithByte(good, 19, '\x7F'));
    seeds.emplace_back("fmt_cut_off.wav", good.substr(0, 30));
    seeds.emplace_back("three_channels.wav", variant([](SoundFiles::Wav& w) { w.channels = 3; }));
    seeds.emplace_back("bits_24.wav", variant([](SoundFiles::Wav& w) { w.bits = 24; }));
    seeds.emplace_back("rate_0.wav", variant([](SoundFiles::Wav& w) { w.rate = 0; }));
    seeds.emplace_back("zero_data.wav", variant([](SoundFiles::Wav& w) { w.data.clear(); }));
    seeds.emplace_back("data_past_end.wav", variant([](SoundFiles::Wav& w) { w.claimedDataBytes = 0xFFFFFFF0; }));
    seeds.emplace_back("data_size_cut_off.wav", good.substr(0, 42));
    // A 16-bit sample takes two bytes, so one byte less leaves half a sample at the end.
    seeds.emplace_back("odd_frame.wav", variant([](SoundFiles::Wav& w) { w.data.resize(w.data.size() - 1); }));
    seeds.emplace_back("header_only.wav", good.substr(0, 12));
    return seeds;
}

// A 32-bit value over the bytes at offset.
template <class T> std::string WithValue(std::string bytes, size_t at, T value)
{
    // The assert fixes the width, hence the typed values at the calls: 3.5 without its f would be
    // a double and not compile. memcpy writes in the machine's byte order and does not check that
    // the four bytes lie inside the text.
    static_assert(sizeof(T) == 4);
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
}

// A visibility set of gridSize for "Buried" (no bits) and "Standing" (every
// other cell hidden), as its saver writes it, with cells of 16 x 16.
std::string PvsFile(int gridSize, const char* secondName = "Standing")
{
    TerrainElement buried;
    buried.SetName("Buried");
    TerrainElement standing;
    standing.SetName(secondName);
    TerrainPvSet set(gridSize);
    uint8_t* bits = new uint8_t[size_t(set.GetBitBytes())];
    std::fill(bits, bits + set.GetBitBytes(), uint8_t(0x55));
    standing.SetPvsBits(bits);
    // The names and bits have to be set by now. "Buried" is listed first, and PvsLoadSeeds counts
    // on its record being the first in the file.
    const Bytes written = set.Write({ &buried, &standing });
    std::string file(written.begin(), written.end());
    // Unbuilt sets have no cells yet; the loader refuses those.
    return WithValue(WithValue(file, 8, 16.0f), 12, 16.0f);
}

Seeds PvsLoadSeeds()
{
    const std::string whole = PvsFile(4);
    constexpr size_t FirstRecord = TerrainPvSet::HeaderBytes;
    // The first record's box: its minimum x.
    const size_t firstBox = FirstRecord + 4 + std::strlen("Buried") + 1;
    // The file has two records, so a count of 3 asks for one beyond the end. A name length of 3
    // covers "Bur" and no closing zero. The wrong grid says 8 where the bits were written for 4.
    return {
        { "set.pvs", whole },
        { "grid_16.pvs", PvsFile(16) },
        { "unknown_element.pvs", PvsFile(4, "Nobody") },
        { "moved_element.pvs", WithValue(whole, firstBox, 3.5f) },
        { "wrong_magic.pvs", WithValue(whole, 0, uint32_t(0xDEADBEEF)) },
        { "wrong_grid.pvs", WithValue(whole, 4, int32_t(8)) },
        { "cell_size_0.pvs", WithValue(whole, 8, 0.0f) },
        { "count_past_end.pvs", WithValue(whole, 24, int32_t(3)) },
        { "negative_count.pvs", WithValue(whole, 24, int32_t(-1)) },
        { "long_name.pvs", WithValue(whole, FirstRecord, int32_t(300)) },
        { "name_without_end.pvs", WithValue(whole, FirstRecord, int32_t(3)) },
        { "cut_in_record.pvs", whole.substr(0, whole.size() - 3) },
        { "a_byte_more.pvs", whole + "x" },
        { "header_only.pvs", whole.substr(0, FirstRecord) },
    };
}

// The sample's files of the treatment room, and files whose every value
// leans on a fallback: unknown species, instruments, medicines, parts,
// findings and locations, numbers past an int, a sprite that asks for more
// frames than its texture holds, names twice, and a file cut short.
Seeds ExaminationSeeds()
{
    const std::string horse = Kit::DiseaseFile(9);
    // In "fallbacks.xml" the first text number and the symptom count each fit an int, but their
    // sum does not: 2147483600 leaves room for 47 more. The second fallback file has two sprites
    // named "a" and two Cursors sections.
    return {
        { "diseases_cat.xml", Kit::DiseaseFile(1) },
        { "diseases_horse.xml", horse },
        { "screen.xml", Kit::ExaminationScreenFile() },
        { "fallbacks.xml",
            R"(<D><Cow><X/></Cow><Cat><Flu name="Flu" location="stationary" symptomCount="2147483647")"
            R"( firstSymptomTextId="2147483600" inpatientDays="-3" maximumEarnings="99999999999">)"
            R"(<ExaminationTasks><Task instrument="ETube" bodyPart="Wings" message="x"/><Other/></ExaminationTasks>)"
            R"(<TreatmentTasks><Task instrument="EForceps"/><Task instrument="ESyringe" medicine="EDesinfectant"/>)"
            R"(<Task instrument="EEyeDrops" medicine="" bodyPart="Unknown"/></TreatmentTasks></Flu></Cat>)"
            R"(<Horse><C location="Stationary"/></Horse></D>)" },
        { "screen_fallbacks.xml",
            R"(<S><Sprites><G texture="none.tga"><SizeableFrameSprite name="a" rectWidth="-5" numFrames="2147483647")"
            R"( size="nan,"/><SizeableFrameSprite name="a"/><Other/></G><G/></Sprites>)"
            R"(<MedicinesDrawer><I state="EStateSelected" textid="x"/></MedicinesDrawer><Cursors><C type="x"/></Cursors>)"
            R"(<MenuButtons><B xpos="-99999999999"/></MenuButtons><Cursors/></S>)" },
        { "cut_short.xml", horse.substr(0, horse.size() / 2) },
    };
}

// The parts land in one folder, so names must differ across them too, as between the intact and
// the damaged TGAs. The first failed write ends the work, and the seeds written before it stay.
bool WriteSeeds(const std::filesystem::path& corpus, std::initializer_list<Seeds> parts)
{
    Kit::OutputFolder out(corpus);
    for (const Seeds& seeds : parts) {
        for (const auto& [name, bytes] : seeds) {
            if (!out.Write(name, bytes))
                return false;
        }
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
    // The chain stops at the first folder that cannot be written, and the seeds of those after it
    // are not even built. The pack seeds serve two targets. A new corpus needs its own call here.
    const bool written = WriteSeeds(fuzz / "DataPack" / "corpus", { PackSeeds() })
        && WriteSeeds(fuzz / "DataPackFile" / "corpus", { PackSeeds() })
        && WriteSeeds(fuzz / "ObjectSettings" / "corpus", { SettingsSeeds() })
        && WriteSeeds(fuzz / "CastSettings" / "corpus", { CastSeeds() })
        && WriteSeeds(fuzz / "BinarySettings" / "corpus", { BinarySeeds() })
        && WriteSeeds(fuzz / "ConfigXml" / "corpus", { ConfigSeeds() })
        && WriteSeeds(fuzz / "BitStream" / "corpus", { BitSeeds() })
        && WriteSeeds(fuzz / "ImageFile" / "corpus", { ImageFileSeeds() })
        && WriteSeeds(fuzz / "TgaImage" / "corpus", { TgaKinds(), DamagedTgas() })
        && WriteSeeds(fuzz / "WiiImage" / "corpus", { WiiKinds(), DamagedWiis() })
        && WriteSeeds(fuzz / "TextTable" / "corpus", { TextTableSeeds() })
        && WriteSeeds(fuzz / "FontCache" / "corpus", { FontCacheSeeds() })
        && WriteSeeds(fuzz / "ProfileLoad" / "corpus", { ProfileSeeds() })
        && WriteSeeds(fuzz / "SaveArchive" / "corpus", { SaveArchiveSeeds() })
        && WriteSeeds(fuzz / "MenuScreen" / "corpus", { MenuScreenSeeds() })
        && WriteSeeds(fuzz / "WavLoader" / "corpus", { WavSeeds() })
        && WriteSeeds(fuzz / "OggStream" / "corpus", { OggStreamSeeds() })
        && WriteSeeds(fuzz / "OggLoader" / "corpus", { OggLoaderSeeds() })
        && WriteSeeds(fuzz / "SoundList" / "corpus", { SoundListSeeds() })
        && WriteSeeds(fuzz / "MessageBoxLayout" / "corpus", { MessageBoxLayoutSeeds() })
        && WriteSeeds(fuzz / "FontStrip" / "corpus", { FontStripSeeds() })
        && WriteSeeds(fuzz / "ExaminationFiles" / "corpus", { ExaminationSeeds() })
        && WriteSeeds(fuzz / "PvsLoad" / "corpus", { PvsLoadSeeds() });
    return written ? 0 : 1;
}
