/*
 * Turns an object into settings text and back, with AsciiSerializer doing the formatting and
 * parsing. Saving and copying both start from SettingsText, and loading and copying both end in
 * ReadSettings, so a copy follows the same rules as a save followed by a load.
 */
#include "Library/Core/Data/ObjectSettings.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <memory>
#include <string>

namespace {

std::string SettingsText(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

bool ReadSettings(MemFile& file, const char* sourceName, Object& object)
{
    AsciiSerializer reader(file, sourceName);
    // Asked before the object is touched: the reader has already gone through the text when it is
    // built, so a damaged one changes no field.
    if (reader.IsDamaged()) {
        Debug::Warning("LoadObjectSettings: %s is damaged, its settings are not read\n", sourceName);
        return false;
    }
    reader.SerializeObject(AsciiSerializer::AnyObjectName, object);
    return true;
}

} // namespace

bool SaveObjectSettings(const char* path, Object& object, const char* name)
{
    // The text is complete in memory before the file system is asked to write anything.
    const std::string text = SettingsText(object, name);
    if (!FileSystem::Instance()->SaveFile(path, text.data(), static_cast<int>(text.size()))) {
        Debug::Warning("SaveObjectSettings: %s cannot be written\n", path);
        return false;
    }
    return true;
}

bool LoadObjectSettings(const char* path, Object& object)
{
    // The reader keeps pointers into the text, so it needs the file whole.
    std::unique_ptr<File> file(FileSystem::Instance()->OpenReadText(path, FileSystem::Whole));
    // The cast also gives null when the file could not be opened, so one test covers both cases.
    MemFile* memory = dynamic_cast<MemFile*>(file.get());
    if (memory == nullptr) {
        Debug::Warning("LoadObjectSettings: %s cannot be read\n", path);
        return false;
    }
    return ReadSettings(*memory, path, object);
}

void CopyObjectSettings(Object& source, Object& destination)
{
    // This string must stay alive and unchanged until ReadSettings returns.
    std::string text = SettingsText(source, source.GetName() != nullptr ? source.GetName() : "");
    MemFile view;
    view.setBuffer(text.data(), static_cast<int>(text.size()), nullptr);
    std::unique_ptr<MemFile> copy(view.clone());
    ReadSettings(*copy, "a copied object", destination);
}
