/*
 * Keeps named byte values in a text file, one line per value: the name, "=" and hexadecimal
 * digits. Create points a file alias at the user's configuration folder and names the file after
 * the last part of the key path. Nothing is cached: QueryValue parses the whole file on each call,
 * and SetValue parses it, changes one entry and writes everything back.
 */
#include "Library/Tools/RegistryKey.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Platform/System/Platform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// False when the text is not whole pairs of hexadecimal digits.
bool ParseHex(const char* text, std::vector<uint8_t>& bytes)
{
    // Empty text passes and gives no bytes, so a line "name=" holds an empty value.
    const size_t length = std::strlen(text);
    if (length % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < length; i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "1f" gives 1 * 16 + 15 = 31.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

// The last name of a key path such as "software\FHV\WindowPositions".
const char* LastName(const char* keyPath)
{
    // The answer points into keyPath and lives no longer than it. Without a separator it is the
    // whole path; after a trailing one it is empty.
    const char* last = keyPath;
    for (const char* at = keyPath; *at != '\0'; ++at) {
        if (*at == '\\' || *at == '/')
            last = at + 1;
    }
    return last;
}

// A missing file, one that cannot be opened, one over the size limit and an empty one all give
// empty text.
std::string ReadFileText(const char* path)
{
    FileSystem* files = FileSystem::Instance();
    if (!files->Exists(path))
        return std::string();
    File* file = files->Open(path, "rb", FileSystem::SkipPacks);
    if (file == nullptr)
        return std::string();
    std::string text;
    const int size = file->size();
    if (size > RegistryKey::MaxFileBytes) {
        Debug::Warning("RegistryKey: %s holds %d bytes, more than a settings key can, and is not read\n", path, size);
    } else if (size > 0) {
        text.resize(static_cast<size_t>(size));
        // Trims the text to what was really read. A negative result from read counts as 0, since
        // cast to size_t it would ask for a huge string.
        text.resize(static_cast<size_t>(std::max(file->read(text.data(), size), 0)));
    }
    FileSystem::Close(file);
    return text;
}

} // namespace

std::unique_ptr<RegistryKey> RegistryKey::Create(const char* keyPath)
{
    const std::string folder = Platform::GetUserConfigFolder(ApplicationFolder);
    if (folder.empty())
        return nullptr;
    FileSystem* files = FileSystem::Instance();
    // All keys share this one alias, which each Create sets afresh.
    files->RemoveAlias(FolderAlias);
    files->SetAlias(FolderAlias, folder.c_str());
    return std::unique_ptr<RegistryKey>(new RegistryKey(String(FolderAlias) + "\\" + LastName(keyPath)));
}

RegistryKey::RegistryKey(const String& filePath)
    : path(filePath)
{
}

bool RegistryKey::QueryValue(const char* name, std::vector<uint8_t>& bytes) const
{
    // If a name occurs twice, the first line wins; SetValue replaces that same one. When nothing
    // matches, bytes stays untouched.
    for (const auto& [valueName, value] : ReadValues()) {
        if (valueName == name) {
            bytes = value;
            return true;
        }
    }
    return false;
}

bool RegistryKey::SetValue(const char* name, const std::vector<uint8_t>& bytes) const
{
    // A known name keeps its place and a new one goes to the end. Damaged lines are not among the
    // values, so the rewritten file no longer holds them.
    Values values = ReadValues();
    auto found = std::find_if(values.begin(), values.end(), [name](const auto& entry) { return entry.first == name; });
    if (found == values.end())
        values.emplace_back(String(name), bytes);
    else
        found->second = bytes;
    std::string text;
    for (const auto& [valueName, value] : values) {
        text += valueName.CStr();
        text += '=';
        for (const uint8_t byte : value) {
            // High digit first, as ParseHex expects: 31 becomes "1f".
            text += HexDigits[byte >> 4];
            text += HexDigits[byte & 15];
        }
        text += '\n';
    }
    return FileSystem::Instance()->SaveFile(path.CStr(), text.data(), static_cast<int>(text.size()));
}

RegistryKey::Values RegistryKey::ReadValues() const
{
    const std::string text = ReadFileText(path.CStr());
    Values values;
    size_t start = 0;
    // Empty lines are counted too, so the number in a warning matches the line in the file.
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; start then ends up past the text and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            ParseLine(String(line.c_str()), number, values);
        start = end + 1;
    }
    return values;
}

void RegistryKey::ParseLine(const String& line, int number, Values& values) const
{
    // A name may hold "=" itself; the bytes never do.
    const char* text = line.CStr();
    const char* equals = std::strrchr(text, '=');
    std::vector<uint8_t> bytes;
    // "a=b=1f" splits at the last "=" into the name "a=b" and the byte 31. A line with an empty
    // name is refused.
    if (equals == nullptr || equals == text || !ParseHex(equals + 1, bytes)) {
        Debug::Warning("RegistryKey: line %d of %s is damaged and ignored\n", number, path.CStr());
        return;
    }
    values.emplace_back(String(std::string(text, equals).c_str()), std::move(bytes));
}
