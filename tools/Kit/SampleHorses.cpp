/*
 * Extends a horse catalogue by editing its serialized text: one horse per coat goes in before the
 * closing brace, the stored count is raised to match, and the result is read into the same
 * catalogue.
 */
#include "tools/Kit/SampleHorses.h"

#include "Game/Data/HorseCatalogItemProxy.h"
#include "Game/Data/HorseData.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/TextBufferFile.h"

#include <memory>
#include <string>

namespace Kit {

void FillSampleHorses(HorseCatalogItemProxy& catalog)
{
    // The catalogue grows only as its settings are read: write it as the
    // settings file has it, with the sample's horses, and read that back.
    const auto written = [](const char* name, Object& object) {
        TextBufferFile text;
        AsciiSerializer writer(text);
        writer.SerializeObject(name, object);
        return text.Text();
    };
    std::string horses;
    for (int coat = 0; coat < HorseData::CoatCount; ++coat) {
        HorseCatalogItem horse;
        horse.SetModel(0);
        horse.SetTexture(coat);
        horses += written(("Horse " + std::to_string(coat + 1)).c_str(), horse);
    }
    std::string settings = written("Horse Catalog", catalog);
    // Found by its exact text, so spacing and number must be as the serializer writes them. If
    // this or the brace is missing, the catalogue stays as it was.
    const std::string fixed = "\"Horse Count\" " + std::to_string(catalog.GetCount());
    const size_t count = settings.find(fixed);
    const size_t end = settings.rfind('}');
    if (count == std::string::npos || end == std::string::npos)
        return;
    // The horses go in first because the count stands before them: a count growing from 9 to 12
    // would lengthen the text and leave end one character short.
    settings.insert(end, horses);
    settings.replace(
        count, fixed.size(), "\"Horse Count\" " + std::to_string(catalog.GetCount() + HorseData::CoatCount));
    MemFile view;
    view.setBuffer(settings.data(), int(settings.size()), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "Horse Catalog");
    reader.SerializeObject(AsciiSerializer::AnyObjectName, catalog);
}

} // namespace Kit
