// Any bytes as a cast's settings file on disk, read the way the game reads
// every cast at start-up: blocks fill the cast's objects by name, dynamic
// blocks create registered elements by class name, everything else is passed
// over. The cast and what it created go away after each input.
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/GameElement.h"
#include "Library/Platform/System/Platform.h"
#include "fuzz/Support/ScratchFolder.h"
#include "tests/Support/SettingsTestObjects.h"

#include <cstdint>

using namespace SettingsTestObjects;

namespace {

// An element the settings may create by its class name.
class Stall : public GameElement
{
public:
    const char* GetClassName() const override { return "Stall"; }
    void Update(float) override { }
    void Render() override { }
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Stall", name);
        GameElement::Serialize(serializer, name);
        serializer.SerializeInt("Straw", straw);
        serializer.EndGroup();
    }
    int straw = 0;
};

GameElementFactory::Registrar<Stall> registerStall("Stall");

// Boxes for dynamic blocks of unknown classes answer at once.
int NoBox(const char*)
{
    return 1;
}

bool Prepare()
{
    Platform::SetMessageBoxHook(NoBox);
    FileSystem::Instance()->SetAlias("<PP>", ScratchFolder::Path().c_str());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size > 1 << 20 || ScratchFolder::Write("yard.txt", data, size).empty())
        return 0;
    CastManager casts;
    Horse star, blaze;
    Cast* cast = casts.CreateCast("yard", "<PP>\\yard.txt", CastManager::CurrentState);
    cast->Add(&star, "Star", false);
    cast->Add(&blaze, "Blaze", false);
    casts.LoadSettings(cast, "<PP>\\yard.txt");
    casts.DeleteAllCasts();
    return 0;
}
