/*
 * Turns a picture of glyphs in a row into a table from character code to atlas rectangle, and
 * answers width, texture and kerning questions from it. Create takes one of two paths: a prepared
 * cache with its atlas, or the source image, which is cut at empty columns, packed into a new
 * atlas and completed by an info file. Both paths yield a glyph list in charset order, which
 * AssignCharacters and BuildGlyphTable then turn into the table. Glyph queries reach that table
 * through FindGlyph, which holds the case folding and the underscore fallback.
 */
#include "Library/Text/Font.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/StringTokenizer.h"
#include "Library/Core/Data/Settings.h"
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Text/CodePage1252.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int FirstPrintable = 32;
constexpr int Space = ' ';
constexpr int Underscore = '_';
constexpr int BytesPerPixel = 4;
constexpr int AlphaByte = 3;
// Empty columns that end a glyph; fewer are a gap inside it (a quote mark).
constexpr int ColumnsBetweenGlyphs = 3;
// A 32-bit top and four floats. ReadCache checks counts with this and CacheBytes sizes its buffer
// with it, so it must change together with the fields they transfer.
constexpr int GlyphRecordBytes = 20;
// Two key characters and a 4-byte float.
constexpr int KerningRecordBytes = 6;

bool IsDigit(int character)
{
    return character >= '0' && character <= '9';
}

// The file name with its last three characters replaced by extension.
String WithExtension(const String& name, const char* extension)
{
    // The dot stays: "Small.tga" keeps 6 characters and becomes "Small.txt". A name shorter than
    // three characters is replaced entirely.
    const int keep = std::max(static_cast<int>(name.Length()) - 3, 0);
    return name.Left(keep) + extension;
}

// The folder above the last component of folder (which ends in "\"), or
// folder itself when it has only one component.
String ParentFolder(const String& folder)
{
    // The search starts before the closing backslash, which would otherwise be found first:
    // "Data\Fonts\" gives "Data\".
    const int cut = folder.Length() >= 2 ? folder.ReverseFind('\\', static_cast<int>(folder.Length()) - 2) : -1;
    return cut >= 0 ? folder.Left(cut + 1) : folder;
}

bool IsColumnEmpty(const Image& image, int x)
{
    // Walks down the alpha bytes of one column, a pitch at a time; any alpha other than zero
    // counts as ink.
    const uint8_t* pixel = image.GetPixels() + x * BytesPerPixel + AlphaByte;
    for (int y = 0; y < image.GetHeight(); ++y, pixel += image.GetPitch()) {
        if (*pixel != 0)
            return false;
    }
    return true;
}

bool IsRowInked(const Image& image, int y, int firstColumn, int lastColumn)
{
    const uint8_t* row = image.GetPixels() + y * image.GetPitch();
    for (int x = firstColumn; x <= lastColumn; ++x) {
        if (row[x * BytesPerPixel + AlphaByte] != 0)
            return true;
    }
    return false;
}

// A glyph's rectangle from its columns: from its first to its last inked
// row, one row more.
Glyph GlyphOfColumns(const Image& image, int start, int end)
{
    // Both searches stop inside the image, so even a column range without ink would give a valid
    // rectangle.
    int top = 0;
    while (top < image.GetHeight() - 1 && !IsRowInked(image, top, start, end))
        ++top;
    int bottom = image.GetHeight() - 1;
    while (bottom > top && !IsRowInked(image, bottom, start, end))
        --bottom;
    Glyph glyph;
    glyph.top = static_cast<int16_t>(top);
    glyph.x = static_cast<float>(start);
    glyph.y = static_cast<float>(top);
    glyph.width = static_cast<float>(end - start + 1);
    // Ink in rows 3 to 10 is 8 rows high, and the extra row makes it 9.
    glyph.height = static_cast<float>(bottom - top + 2);
    return glyph;
}

// Holds the values of a cache file until the whole file has proved readable; ReadCache copies them
// into the font only then.
struct CacheSettings
{
    String charset;
    int textureWidth = 0;
    int textureHeight = 0;
    float spaceWidth = 0.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    bool proportionalNumbers = true;
    bool onlyLowerCase = false;
    bool onlyUpperCase = false;
    float lineHeight = 0.0f;
    float numberWidth = 0.0f;
    std::map<String, float> kerning;
};

// Whether count records of recordBytes each can still follow in the stream.
bool CountFits(const ByteStream& in, int32_t count, int recordBytes)
{
    // The product is taken in 64 bits, so a huge count cannot overflow into a small one. With 200
    // bytes left, 10 glyph records of 20 bytes fit and 11 do not.
    return count >= 0 && int64_t(count) * recordBytes <= int64_t(in.GetSize() - in.GetPosition());
}

} // namespace

// The order is the data: the first glyph from the left gets the first character, and so on. '?'
// and 0xFC occur twice, and BuildGlyphTable keeps the earlier glyph of each.
const char* const Font::DefaultCharset = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                         "!$%&/()?+'-.,;:\""
                                         "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\xC5\xE9\xE8\xF4\xE2\x9C\xE7\xC9\xCE"
                                         "\xE0\xEA\xEB\xEE\xEF\xF9\xFB\xFC\xFF\xF1\xFA\xED\xF3\xA1\xB0?";

struct Font::Files
{
    String image;
    String info;
    String cache;
    String atlas;
};

Font::Font()
    : glyphs(GlyphSlots)
{
    // Makes texture slot 0, which UseTexture fills once there is an atlas.
    material.AddTexture(nullptr);
}

Font::~Font()
{
    // The font holds one reference to its atlas and gives it back here.
    if (texture != nullptr)
        texture->Release();
    kerning.clear();
}

bool Font::Create(const char* path, const char* characterSet)
{
    Debug::Print("Create Font: %s\n", path);
    charset = characterSet != nullptr ? characterSet : "";
    const String whole = path;
    const int cut = whole.ReverseFind('\\');
    folder = cut >= 0 ? whole.Left(cut + 1) : String();
    name = cut >= 0 ? whole.SubString(cut + 1, static_cast<int>(whole.Length()) - cut - 1) : whole;
    // The info file, cache and atlas lie one folder above the image: for
    // "Data\Fonts\Source\Small.tga" the info file is "Data\Fonts\Small.txt".
    const String parent = ParentFolder(folder);

    Files files;
    files.image = whole;
    files.info = parent + WithExtension(name, "txt");
    files.cache = parent + WithExtension(name, "fnt");
    files.atlas = ImageReader::Instance()->ResolveProjectPath((parent + WithExtension(name, "tga")).CStr());

    FileSystem* fileSystem = FileSystem::Instance();
    std::vector<Glyph> glyphList;
    // The cache is tried only when its atlas exists too, because its rectangles mean nothing
    // without that picture. A damaged cache leads on to the source image.
    const bool prepared = fileSystem->Exists(files.cache.CStr()) && fileSystem->Exists(files.atlas.CStr())
        && CreateFromCache(files, glyphList);
    if (!prepared)
        CreateFromImage(files, glyphList);
    // Must follow both paths: neither the cache nor the image says which character a glyph stands
    // for, only the position in the charset does.
    AssignCharacters(glyphList);
    BuildGlyphTable(glyphList);
    // A cache brings its number width along; a font built from the image measures it from the
    // finished table.
    if (!prepared)
        MeasureNumbers();
    return true;
}

bool Font::CreateFromCache(const Files& files, std::vector<Glyph>& glyphList)
{
    File* file = FileSystem::Instance()->OpenRead(files.cache.CStr(), FileSystem::Whole);
    if (file == nullptr) {
        UseTexture(TextureManager::Instance()->LoadTexture(files.atlas.CStr(), 1));
        return true;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(file->size(), 0)));
    // After a short read only the bytes that arrived are kept, so ReadCache sees a truncated file
    // and not trailing zeros.
    if (!bytes.empty())
        bytes.resize(static_cast<size_t>(std::max(file->read(bytes.data(), static_cast<int>(bytes.size())), 0)));
    FileSystem::Close(file);

    switch (ReadCache(bytes, glyphList)) {
    case CacheResult::Read:
        // The atlas is loaded only after the settings were accepted, so a damaged cache leaves no
        // texture behind for the image path to replace.
        UseTexture(TextureManager::Instance()->LoadTexture(files.atlas.CStr(), 1));
        return true;
    case CacheResult::WrongVersion: {
        uint32_t version = 0;
        std::memcpy(&version, bytes.data(), sizeof version);
        Debug::Fatal("Font has wrong version (%x)", version);
    }
    case CacheResult::Damaged:
        break;
    }
    Debug::Error("Font: cache file %s is damaged, building the font from its image.\n", files.cache.CStr());
    return false;
}

// Reads the fields in exactly the order CacheBytes writes them. The font and glyphList change only
// on Read; with any other result they are as before, which lets Create start over from the image.
// Each count is checked against the bytes left before it sizes an allocation or a loop.
Font::CacheResult Font::ReadCache(std::span<const uint8_t> bytes, std::vector<Glyph>& glyphList)
{
    ByteStream in(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), false);
    const uint32_t version = in.ReadUInt32();
    if (in.HasError())
        return CacheResult::Damaged;
    if (version != CacheVersion)
        return CacheResult::WrongVersion;

    CacheSettings read;
    const int32_t charsetBytes = in.ReadInt32();
    // The length counts the closing zero, so even an empty charset takes one byte.
    if (charsetBytes < 1 || !CountFits(in, charsetBytes, 1))
        return CacheResult::Damaged;
    const auto* text = reinterpret_cast<const char*>(bytes.data() + in.GetPosition());
    // The text ends at its first zero or at the field's end, whichever comes first; the Skip below
    // passes the whole field in either case.
    read.charset.Assign(text, text + strnlen(text, static_cast<size_t>(charsetBytes)));
    in.Skip(charsetBytes);

    const int32_t count = in.ReadInt32();
    if (!CountFits(in, count, GlyphRecordBytes))
        return CacheResult::Damaged;
    std::vector<Glyph> list(static_cast<size_t>(count));
    for (Glyph& glyph : list) {
        glyph.top = static_cast<int16_t>(in.ReadInt32());
        glyph.x = in.ReadFloat();
        glyph.y = in.ReadFloat();
        glyph.width = in.ReadFloat();
        glyph.height = in.ReadFloat();
    }
    read.textureWidth = in.ReadInt32();
    read.textureHeight = in.ReadInt32();
    read.spaceWidth = in.ReadFloat();
    read.spacingX = in.ReadFloat();
    read.spacingY = in.ReadFloat();
    read.proportionalNumbers = in.ReadBool();
    read.onlyLowerCase = in.ReadBool();
    read.onlyUpperCase = in.ReadBool();
    read.lineHeight = in.ReadFloat();
    read.numberWidth = in.ReadFloat();
    const int32_t pairs = in.ReadInt32();
    // The stream error is tested here once for the run of plain values above; a failed read among
    // them makes the file damaged.
    if (in.HasError() || !CountFits(in, pairs, KerningRecordBytes))
        return CacheResult::Damaged;
    for (int32_t i = 0; i < pairs; ++i) {
        char pair[2];
        in.ReadBytes(pair, 2);
        String key;
        // A zero as second byte gives a key of one character, the reverse of the padding in
        // CacheBytes.
        key.Assign(pair, pair + strnlen(pair, 2));
        read.kerning[key] = in.ReadFloat();
    }
    if (in.HasError())
        return CacheResult::Damaged;

    charset = read.charset;
    textureWidth = read.textureWidth;
    textureHeight = read.textureHeight;
    spaceWidth = read.spaceWidth;
    spacingX = read.spacingX;
    spacingY = read.spacingY;
    proportionalNumbers = read.proportionalNumbers;
    onlyLowerCase = read.onlyLowerCase;
    onlyUpperCase = read.onlyUpperCase;
    lineHeight = read.lineHeight;
    numberWidth = read.numberWidth;
    kerning = std::move(read.kerning);
    glyphList = std::move(list);
    return CacheResult::Read;
}

// Lays out the cache file in memory. The rectangles must already be atlas positions, as PackAtlas
// leaves them, and the list must be in charset order, because no character codes are written.
std::vector<uint8_t> Font::CacheBytes(const std::vector<Glyph>& glyphList) const
{
    const int charsetBytes = static_cast<int>(charset.Length()) + 1;
    // Must equal the sum of the writes below. A charset "AB" with two glyphs and one kerning pair
    // takes 4 + 4 + 3 + 4 + 40 + 20 + 3 + 8 + 4 + 6 = 96 bytes.
    const int size = 4 + 4 + charsetBytes + 4 + static_cast<int>(glyphList.size()) * GlyphRecordBytes + 4 * 5 + 3
        + 4 * 2 + 4 + static_cast<int>(kerning.size()) * KerningRecordBytes;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    ByteStream out(bytes.data(), size, false);
    out.WriteUInt32(CacheVersion);
    out.WriteInt32(charsetBytes);
    out.WriteBytes(charset.CStr(), charsetBytes);
    out.WriteInt32(static_cast<int32_t>(glyphList.size()));
    for (const Glyph& glyph : glyphList) {
        out.WriteInt32(glyph.top);
        out.WriteFloat(glyph.x);
        out.WriteFloat(glyph.y);
        out.WriteFloat(glyph.width);
        out.WriteFloat(glyph.height);
    }
    out.WriteInt32(textureWidth);
    out.WriteInt32(textureHeight);
    out.WriteFloat(spaceWidth);
    out.WriteFloat(spacingX);
    out.WriteFloat(spacingY);
    out.WriteBool(proportionalNumbers);
    out.WriteBool(onlyLowerCase);
    out.WriteBool(onlyUpperCase);
    out.WriteFloat(lineHeight);
    out.WriteFloat(numberWidth);
    out.WriteInt32(static_cast<int32_t>(kerning.size()));
    for (const auto& [pair, value] : kerning) {
        // Keys of other lengths never match a lookup; they keep their place.
        const char two[2] = { pair.CStr()[0], pair.Length() > 0 ? pair.CStr()[1] : '\0' };
        out.WriteBytes(two, 2);
        out.WriteFloat(value);
    }
    return bytes;
}

// Returns false when the file cannot be opened or takes fewer bytes than given; an opened file is
// closed either way.
bool Font::SaveCache(const std::vector<Glyph>& glyphList, const char* path) const
{
    File* file = FileSystem::Instance()->OpenWrite(path, FileSystem::Normal);
    if (file == nullptr)
        return false;
    const std::vector<uint8_t> bytes = CacheBytes(glyphList);
    const bool written = file->write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    FileSystem::Close(file);
    return written;
}

// Leaves glyphList empty when the image is missing, unusable or blank; Create then goes on with an
// empty table.
void Font::CreateFromImage(const Files& files, std::vector<Glyph>& glyphList)
{
    if (!FileSystem::Instance()->Exists(files.image.CStr()))
        Debug::Error("Font::Create - could not find %s.\n", files.image.CStr());
    const std::unique_ptr<Image> image = LoadSourceImage(files.image.CStr());
    // Read before the glyphs are assigned, since the info file may replace the charset that Create
    // was given.
    ReadInfoFile(files.info);
    if (image == nullptr)
        return;
    glyphList = FindGlyphs(*image);
    if (glyphList.empty()) {
        Debug::Error("Font::Create - no glyphs in %s, the font stays empty.\n", files.image.CStr());
        return;
    }
    PackAtlas(*image, glyphList);
}

// Returns an image with four bytes per pixel and alpha, or null. The ink tests read the alpha byte
// and PackAtlas copies whole 4-byte pixels, so other formats are refused; palette images are
// expanded first.
std::unique_ptr<Image> Font::LoadSourceImage(const char* path) const
{
    std::unique_ptr<Image> image = ImageReader::Instance()->Load(path);
    if (image == nullptr)
        return nullptr;
    if (image->GetFormat() == PixelFormat::Palette8) {
        auto expanded = std::make_unique<Image>();
        expanded->Create(image->GetWidth(), image->GetHeight(), PixelFormat::A8R8G8B8, true, PaletteFormat::Unset);
        ImageExpandPalette(*image, *expanded);
        return expanded;
    }
    if (image->GetFormat() != PixelFormat::A8R8G8B8 || !image->HasAlpha()) {
        Debug::Error("Font::Create - %s is not a 32-bit image with alpha, the font stays empty.\n", path);
        return nullptr;
    }
    return image;
}

// Only keys that are present override a setting, so a missing key, or a missing file, leaves the
// earlier value in place.
void Font::ReadInfoFile(const String& path)
{
    if (!FileSystem::Instance()->Exists(path.CStr())) {
        Debug::Warning("No font info file for font <%s>\n", path.CStr());
        return;
    }
    Settings info;
    info.Load(path.CStr());
    if (info.HasKey("charset"))
        charset = info.GetString("charset");
    if (info.HasKey("spacingX"))
        spacingX = info.GetFloat("spacingX");
    if (info.HasKey("spacingY"))
        spacingY = info.GetFloat("spacingY");
    if (info.HasKey("proportionalNumbers"))
        proportionalNumbers = info.GetBool("proportionalNumbers");
    if (info.HasKey("onlyLowerCase"))
        onlyLowerCase = info.GetBool("onlyLowerCase");
    if (info.HasKey("onlyUpperCase"))
        onlyUpperCase = info.GetBool("onlyUpperCase");
    ReadKerning(info);
}

// Each line holds a pair and its value, split at blanks and tabs: "AV -1.5" stores -1.5 under
// "AV". A line with fewer than two parts is reported and skipped, and a repeated pair takes the
// last value.
void Font::ReadKerning(const Settings& info)
{
    kerning.clear();
    StringTokenizer tokens;
    for (int i = 0; const String* line = info.GetSectionLine("kerning", i); ++i) {
        tokens.Tokenize(line->CStr(), " \t");
        if (tokens.GetCount() < 2) {
            Debug::Error("Illegal Kerning Information: <%s>\n", line->CStr());
            continue;
        }
        const String key = tokens.NextToken();
        kerning[key] = tokens.NextFloat();
    }
}

// Scans from left to right and closes a glyph after three empty columns in a row. Ink in columns
// 5, 6, 8 and 9 with 10 to 12 empty gives one glyph from 5 to 9. Glyphs drawn closer together
// merge into one, which shifts the characters of those after it.
std::vector<Glyph> Font::FindGlyphs(const Image& image)
{
    std::vector<Glyph> found;
    const int width = image.GetWidth();
    int x = 0;
    while (x < width) {
        if (IsColumnEmpty(image, x)) {
            ++x;
            continue;
        }
        const int start = x;
        int end = x;
        int emptyColumns = 0;
        for (++x; x < width; ++x) {
            if (!IsColumnEmpty(image, x)) {
                end = x;
                emptyColumns = 0;
            } else if (++emptyColumns == ColumnsBetweenGlyphs) {
                break;
            }
        }
        // The range ends at the last inked column, not where the scan stopped, so trailing empty
        // columns add no width.
        found.push_back(GlyphOfColumns(image, start, end));
    }
    // The search for the smallest top below needs at least one element.
    if (found.empty())
        return found;
    // All rectangles begin on the highest top row, so the glyphs keep their
    // places on the baseline.
    const int16_t minTop = std::min_element(found.begin(), found.end(), [](const Glyph& a, const Glyph& b) {
        return a.top < b.top;
    })->top;
    for (Glyph& glyph : found) {
        // Grows by the rows added above: with a common top of 2, a glyph at 6 that is 5 high
        // becomes 9 high. This must precede the change of y, which it reads.
        glyph.height += glyph.y - minTop;
        glyph.y = minTop;
        glyph.top = minTop;
        lineHeight = std::max(lineHeight, glyph.height);
    }
    return found;
}

// Copies the glyphs row by row into a power-of-two atlas and rewrites each rectangle from image to
// atlas coordinates. All rows share one cell height, and one empty pixel separates neighbours, so
// filtering does not pick up ink from the next glyph.
void Font::PackAtlas(const Image& source, std::vector<Glyph>& glyphList)
{
    int cellHeight = 0;
    int total = 0;
    int widest = 0;
    for (const Glyph& glyph : glyphList) {
        cellHeight = std::max(cellHeight, static_cast<int>(glyph.height) + 1);
        total += static_cast<int>(glyph.width) + 1;
        widest = std::max(widest, static_cast<int>(glyph.width) + 1);
    }
    // A space is half the average cell width, gap included: 100 glyphs with a total of 1100 give
    // 5.5.
    spaceWidth = static_cast<float>(total) / static_cast<float>(glyphList.size()) * 0.5f;
    // Estimates a square from the total area: 1100 by 20 has the root 148.3, so the width becomes
    // 256 and the height starts at 128.
    textureWidth = NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(total) * cellHeight)));
    // A very wide glyph or very few glyphs would not fit the square guess.
    textureWidth = std::max(textureWidth, NextPowerOfTwo(widest));
    textureHeight = std::max(textureWidth / 2, 1);
    while (textureHeight < cellHeight)
        textureHeight *= 2;

    Image atlas;
    atlas.Create(textureWidth, textureHeight, source.GetFormat(), true, PaletteFormat::Unset);
    Debug::Print("Create: %d %d %d %d %p\n", textureWidth, textureHeight, atlas.GetFormat(), atlas.GetPitch(),
        static_cast<void*>(atlas.GetPixels()));
    // Gaps and rows that are not copied must be transparent.
    std::fill_n(atlas.GetPixels(), atlas.GetPixelBytes(), uint8_t(0));

    int x = 0;
    int y = 0;
    for (Glyph& glyph : glyphList) {
        const int width = static_cast<int>(glyph.width);
        const int height = static_cast<int>(glyph.height);
        // The gap counts too: in a 256 wide atlas a glyph of width 10 still fits at x 245, but at
        // 246 it starts a new row.
        if (textureWidth < x + width + 1) {
            x = 0;
            y += cellHeight;
            // The estimate ignores the space lost at row ends, so the height may still have to
            // double here.
            while (textureHeight < y + cellHeight) {
                textureHeight *= 2;
                atlas.Resize(textureWidth, textureHeight);
            }
        }
        for (int row = 0; row < height; ++row) {
            const int sourceRow = static_cast<int>(glyph.y) + row;
            // The extra row under a glyph can lie below the image when ink reaches its last row;
            // the atlas stays transparent there.
            if (sourceRow >= source.GetHeight())
                break;
            const uint8_t* from
                = source.GetPixels() + sourceRow * source.GetPitch() + static_cast<int>(glyph.x) * BytesPerPixel;
            uint8_t* to = atlas.GetPixels() + (y + row) * atlas.GetPitch() + x * BytesPerPixel;
            std::memcpy(to, from, static_cast<size_t>(width) * BytesPerPixel);
        }
        // Only now may the position change, because the copy above still read the source place
        // from it.
        glyph.x = static_cast<float>(x);
        glyph.y = static_cast<float>(y);
        x += width + 1;
    }

    Texture* atlasTexture
        = TextureManager::Instance()->CreateTexture(textureWidth, textureHeight, PixelFormat::A8R8G8B8, 1);
    if (atlasTexture != nullptr)
        atlasTexture->CopyImage(atlas, 0);
    UseTexture(atlasTexture);
}

// Takes over the caller's reference to atlas and releases the one held before. A null atlas leaves
// the font without a texture.
void Font::UseTexture(Texture* atlas)
{
    if (texture != nullptr)
        texture->Release();
    texture = atlas;
    material.SetTexture(0, atlas);
}

void Font::AssignCharacters(std::vector<Glyph>& glyphList) const
{
    // The shorter of the two lists decides: surplus glyphs get no character, and surplus
    // characters get no glyph.
    const size_t assigned = std::min(glyphList.size(), static_cast<size_t>(charset.Length()));
    // Through unsigned char, so 0xE4 becomes 228 and not a negative number.
    for (size_t i = 0; i < assigned; ++i)
        glyphList[i].character = static_cast<unsigned char>(charset.CStr()[i]);
}

void Font::BuildGlyphTable(const std::vector<Glyph>& glyphList)
{
    const size_t assigned = std::min(glyphList.size(), static_cast<size_t>(charset.Length()));
    for (size_t i = 0; i < assigned; ++i) {
        const Glyph& glyph = glyphList[i];
        // The first glyph of a character wins; a later one is reported and left out of the table.
        if (glyphs.Contains(glyph.character)) {
            Debug::Print("Font: '%s' has duplicate character '%c' (%d)\n", name.CStr(),
                static_cast<char>(glyph.character), glyph.character);
            continue;
        }
        glyphs.Insert(glyph.character, glyph);
    }
}

// Finds the widest digit in the finished table, so BuildGlyphTable must have run. Missing digits
// are passed over, and without any the width is 0.
void Font::MeasureNumbers()
{
    numberWidth = 0.0f;
    for (uint32_t digit = '0'; digit <= '9'; ++digit) {
        if (const auto* slot = glyphs.Get(digit))
            numberWidth = std::max(numberWidth, slot->value.width);
    }
}

bool Font::IsFixedWidthDigit(int character) const
{
    return IsDigit(character) && !proportionalNumbers;
}

// Looks up a code after the font's case folding and falls back to the underscore. Null means a
// code below 32, negative ones included, or a font that has neither glyph. If both case flags are
// set, lower case wins.
const Glyph* Font::FindGlyph(int character) const
{
    if (character < FirstPrintable)
        return nullptr;
    int code = character;
    if (onlyLowerCase)
        code = CodePage1252::ToLower(code);
    else if (onlyUpperCase)
        code = CodePage1252::ToUpper(code);
    if (const auto* slot = glyphs.Get(static_cast<uint32_t>(code)))
        return &slot->value;
    if (const auto* slot = glyphs.Get(static_cast<uint32_t>(Underscore)))
        return &slot->value;
    return nullptr;
}

// Gives the distance to the next character without kerning. With ownDigitWidth a digit counts with
// its own glyph's width even in a font with fixed-width numbers.
float Font::GetAdvance(int character, bool ownDigitWidth) const
{
    if (character == Space)
        return spaceWidth;
    if (IsFixedWidthDigit(character) && !ownDigitWidth)
        return numberWidth;
    const Glyph* glyph = FindGlyph(character);
    return glyph != nullptr ? glyph->width : 0.0f;
}

// Writes all four outputs in both cases, zeros when no glyph is found, so none of the pointers may
// be null.
bool Font::GetGlyph(int character, float* advance, float* width, Rect* textureRect, Rect* size) const
{
    const Glyph* glyph = FindGlyph(character);
    if (glyph == nullptr) {
        *advance = *width = 0.0f;
        *textureRect = *size = Rect();
        return false;
    }
    *textureRect = Rect(glyph->x, glyph->y, glyph->width, glyph->height);
    // Texture coordinates run from 0 to 1: x 64 in a 256 wide atlas becomes 0.25. The test avoids
    // a division by zero in a font without an atlas size.
    if (textureWidth > 0) {
        textureRect->x /= static_cast<float>(textureWidth);
        textureRect->width /= static_cast<float>(textureWidth);
    }
    if (textureHeight > 0) {
        textureRect->y /= static_cast<float>(textureHeight);
        textureRect->height /= static_cast<float>(textureHeight);
    }
    *size = Rect(0.0f, 0.0f, glyph->width, glyph->height);
    // A space takes its width from spaceWidth, whatever glyph the lookup gave. A fixed-width digit
    // reports two widths: a '1' that is 4 wide in a font with number width 9 advances 9 and
    // reports width 4.
    if (character == Space) {
        *advance = *width = spaceWidth;
    } else if (IsFixedWidthDigit(character)) {
        *advance = numberWidth;
        *width = glyph->width;
    } else {
        *advance = *width = glyph->width;
    }
    return true;
}

bool Font::GetTextureRect(int character, Rect* out) const
{
    // GetGlyph writes through each pointer, so the unwanted results need somewhere to go.
    float advance = 0.0f;
    float width = 0.0f;
    Rect size;
    return GetGlyph(character, &advance, &width, out, &size);
}

bool Font::GetGlyphSize(int character, Rect* out) const
{
    float advance = 0.0f;
    float width = 0.0f;
    Rect textureRect;
    return GetGlyph(character, &advance, &width, &textureRect, out);
}

float Font::GetKerning(const char* pair) const
{
    // Spares fonts without kerning the building of a key for each pair.
    if (kerning.empty())
        return 0.0f;
    String key;
    // Reads at most two characters, so pair may point into the middle of a longer text. At the end
    // of the text the key has one character or none.
    key.Assign(pair, pair + strnlen(pair, 2));
    const auto found = kerning.find(key);
    return found != kerning.end() ? found->second : 0.0f;
}
