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
    // The catalogue grows only as its settings are read: write its count
    // as the settings file has it, then read that back.
    const int count = HorseCatalogItemProxy::FixedCount + HorseData::CoatCount;
    TextBufferFile text;
    {
        AsciiSerializer writer(text);
        writer.SerializeObject("Horse Catalog", catalog);
    }
    std::string settings = text.Text();
    const std::string fixed = "\"Horse Count\" " + std::to_string(HorseCatalogItemProxy::FixedCount);
    const size_t at = settings.find(fixed);
    if (at != std::string::npos)
        settings.replace(at, fixed.size(), "\"Horse Count\" " + std::to_string(count));
    MemFile view;
    view.setBuffer(settings.data(), int(settings.size()), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "Horse Catalog");
    reader.SerializeObject(AsciiSerializer::AnyObjectName, catalog);
    for (int coat = 0; coat < HorseData::CoatCount && HorseCatalogItemProxy::FixedCount + coat < catalog.GetCount(); ++coat) {
        HorseCatalogItem& horse = catalog.GetItem(HorseCatalogItemProxy::FixedCount + coat);
        horse.SetModel(0);
        horse.SetTexture(coat);
    }
}

} // namespace Kit
