/*
 * Moves the player's settings between their fields and the save archive and passes them on to the
 * rest of the program. The same routine loads and saves; after loading, the values are checked
 * first and handed to the common settings and the sound engine only if the archive reports no
 * error. Reset tells the sound engine its volumes at once. Quality then helps to decide the render
 * texture size and whether shadows are drawn.
 */
#include "Game/Services/GameSettings.h"

#include "Game/Services/SaveGameArchive.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/World/TerrainConditions.h"

#include <algorithm>
#include <cmath>

namespace {

// The terrain draws the avatar's shadow on the ground only when allowed.
const bool shadowQuerySet = [] {
    // Instance() is called only when the terrain asks, so this registration, which runs during
    // static initialisation, does not itself need the settings to exist.
    TerrainConditions::SetShadowQuery([] { return GameSettings::Instance()->ShadowsAvailable(); });
    return true;
}();

// The position in the table is the ground type's number, so a new name belongs at the end;
// GroundTypeName takes its upper bound from the table's size.
constexpr const char* GroundTypeNames[] = {
    "Undefined",
    "Grass",
    "Dirt",
    "Mud",
    "Stone",
    "Wood",
    "Water",
    "Gravel",
    "Water2",
};

// The focus sphere needs this many textures on the device at once.
constexpr uint32_t FocusSphereTextures = 4;

bool IsVolume(float volume)
{
    return std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f;
}

bool IsScreenEdge(int edge)
{
    return edge >= GameSettings::MinScreenEdge && edge <= GameSettings::MaxScreenEdge;
}

} // namespace

const char* GroundTypeName(int type)
{
    if (type < 0 || type >= int(std::size(GroundTypeNames)))
        return nullptr;
    return GroundTypeNames[type];
}

GameSettings::GameSettings()
    : screenWidth(CommonSettings::Instance()->GetScreenWidth())
    , screenHeight(CommonSettings::Instance()->GetScreenHeight())
{
}

void GameSettings::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("GameSettings", name);
    serializer.EndGroup();
}

void GameSettings::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}

// The archive is given no names for single values, so their order within a chunk is the file
// format: swapping the two volumes here would swap them for files already saved.
void GameSettings::SerializeChunks(SaveGameArchive& archive)
{
    archive.BeginChunk("Volumes");
    archive.SerializeFloat(musicVolume);
    archive.SerializeFloat(soundVolume);
    archive.EndChunk();
    archive.BeginChunk("Game");
    archive.SerializeBool(alwaysShowFirstTimeMessages);
    archive.SerializeInt(language);
    archive.SerializeBool(alternativeControls);
    archive.EndChunk();
    archive.BeginChunk("Graphics");
    archive.SerializeInt(screenWidth);
    archive.SerializeInt(screenHeight);
    archive.SerializeInt(quality);
    archive.EndChunk();
    if (!archive.IsLoading())
        return;
    // Values read before a damaged chunk are checked as well: a failed load
    // resets most of them, but not the language.
    CheckLoadedValues();
    if (!archive.HasError())
        ApplyLoadedValues();
}

void GameSettings::CheckLoadedValues()
{
    const CommonSettings* config = CommonSettings::Instance();
    if (!IsVolume(musicVolume) || !IsVolume(soundVolume)) {
        Debug::Warning("GameSettings: volumes %g and %g out of range, 1 used\n", musicVolume, soundVolume);
        // Each volume is judged alone: a loaded 0.4 and 7 become 0.4 and 1.
        musicVolume = IsVolume(musicVolume) ? musicVolume : 1.0f;
        soundVolume = IsVolume(soundVolume) ? soundVolume : 1.0f;
    }
    if (language < 0 || language >= LanguageCount) {
        Debug::Warning("GameSettings: language %d out of range, 0 used\n", language);
        language = 0;
    }
    if (!IsScreenEdge(screenWidth) || !IsScreenEdge(screenHeight)) {
        Debug::Warning("GameSettings: screen %d x %d out of range, %d x %d used\n", screenWidth, screenHeight,
            config->GetScreenWidth(), config->GetScreenHeight());
        // One bad edge replaces both, so width and height remain a matching pair: with 1024 x 100
        // the 1024 is dropped too.
        SetScreenSize(config->GetScreenWidth(), config->GetScreenHeight());
    }
    if (quality < QualityLow || quality > QualityHigh) {
        Debug::Warning("GameSettings: quality %d out of range, %d used\n", quality, QualityHigh);
        quality = QualityHigh;
    }
}

void GameSettings::ApplyLoadedValues() const
{
    CommonSettings* config = CommonSettings::Instance();
    config->SetScreenSize(screenWidth, screenHeight);
    config->SetLanguage(language);
    SoundEngine::Instance()->SetPlayerVolumes(musicVolume, soundVolume);
}

void GameSettings::Reset()
{
    musicVolume = 1.0f;
    soundVolume = 1.0f;
    alwaysShowFirstTimeMessages = false;
    const CommonSettings* config = CommonSettings::Instance();
    SetScreenSize(config->GetScreenWidth(), config->GetScreenHeight());
    quality = QualityHigh;
    SoundEngine::Instance()->SetPlayerVolumes(musicVolume, soundVolume);
}

int GameSettings::GetRenderTextureSize() const
{
    const int limit = quality == QualityLow ? 128 : quality == QualityHigh ? 512 : 256;
    const int smaller = std::min(screenWidth, screenHeight);
    if (limit <= smaller)
        return limit;
    // The texture must not be larger than the smaller screen edge. At 640 x 480 and high quality,
    // 512 exceeds 480, the next power of two is 512, and half of it gives 256.
    return NextPowerOfTwo(smaller) / 2;
}

bool GameSettings::ShadowsAvailable() const
{
    if (quality == QualityLow)
        return false;
    // A missing device counts as one without shadows.
    const RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    return device != nullptr && device->GetPlatform().GetCaps().maxSimultaneousTextures >= FocusSphereTextures;
}
