/*
 * Maps the sample's files to packs through one constant table of path prefixes. A lookup scans the
 * whole table and keeps the longest prefix that matches, while the list of pack names is gathered
 * from the same rows in their order. A new row therefore serves both, and a pack cannot be looked
 * up without also being listed.
 */
#include "tools/Kit/SamplePacks.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Kit {

namespace {

// A row's place does not affect which pack a file gets, but a pack's first row sets its place in
// the list of names. Moving rows can therefore change the order of the packs.
struct PackRow
{
    const char* pack;
    // A plain prefix without wildcards, compared from the start of the path.
    const char* path;
};

// An empty pack name keeps the file on disk.
constexpr PackRow Rows[] = {
    { "", "common/config.xml" },
    { "Startup.dat", "common/text_" },
    { "Startup.dat", "common/misc/fonts/" },
    { "Startup.dat", "common/misc_textures/" },
    { "Startup.dat", "common/StartUp/" },
    { "Startup.dat", "common/StrapReminder/" },
    { "Settings.dat", "common/settings/" },
    { "MenuXmlFiles.dat", "common/Menu/" },
    { "Credits.dat", "common/Menu/Screens/Textures/Credits/" },
    { "avatar.dat", "common/models/Avatar_" },
    { "avatar.dat", "common/levels/avatarMenu/" },
    { "avatar_textures.dat", "common/models_textures/Female_" },
    { "avatar_textures.dat", "common/models_textures/Male_" },
    { "avatar_animations.dat", "common/animations/Avatar" },
    { "npc.dat", "common/models/NPC_" },
    { "npc_animations.dat", "common/animations/NPC_" },
    { "animals.dat", "common/models/Animal_" },
    { "animals.dat", "common/models_textures/Animal_" },
    { "animals_animations.dat", "common/animations/Animal_" },
    { "Horse.dat", "common/models/Horse_" },
    { "Horse.dat", "common/models/Saddle" },
    { "Horse.dat", "common/models/Tack_" },
    { "Horse.dat", "common/models_textures/Horse_" },
    { "Horse.dat", "common/models_textures/Saddle" },
    { "Horse.dat", "common/models_textures/blanket" },
    { "Horse_animations.dat", "common/animations/GenericHorse" },
    { "Horse_animations.dat", "common/animations/GenericTack" },
    { "Horse_animations.dat", "common/animations/saddle_" },
    // The yard's buildings, props and chores, and what no character's
    // group takes of the shared model folders.
    { "courtyard.dat", "common/levels/courtyard/" },
    { "courtyard.dat", "common/models/" },
    { "courtyard.dat", "common/models_textures/" },
    { "courtyard.dat", "common/animations/" },
    { "garden.dat", "common/levels/garden/" },
    { "garden.dat", "common/models/garden_" },
    // The places' own models and pictures by the place's name, so that a
    // town's or a course's piece never lands among the yard's.
    { "city.dat", "common/levels/city/" },
    { "city.dat", "common/models/city_" },
    { "city.dat", "common/models_textures/city_" },
    { "fields.dat", "common/levels/fields/" },
    { "fields.dat", "common/models/SkyboxFields" },
    { "fields.dat", "common/models/fields_" },
    { "fields.dat", "common/models_textures/fields_" },
    { "forest.dat", "common/levels/forest/" },
    { "forest.dat", "common/models/SkyboxForest" },
    { "beach.dat", "common/levels/beach/" },
    { "beach.dat", "common/models/SkyboxBeach" },
    { "shop.dat", "common/shop_textures/" },
    { "shopkeeper.dat", "common/models/Shopkeeper_" },
    { "shopkeeper.dat", "common/animations/Shopkeeper_" },
    { "hud_menus.dat", "common/Menu/Screens/Textures/" },
    { "minigames.dat", "common/levels/Feeding/" },
    { "minigames.dat", "common/levels/Stroking/" },
    { "examinationtreatment.dat", "common/levels/ExaminationTreatment/" },
    { "misc.dat", "common/misc/" },
    { "misc.dat", "common/Intro/" },
    { "misc.dat", "common/camerapath/" },
    { "misc.dat", "common/levels/intro/" },
    { "sound_pc.dat", "common/Sfx/" },
    { "sound_pc.dat", "common/Sound/" },
    { "sound_pc.dat", "common/Music/" },
};

// The size test comes first because the comparison reads as many characters of text as start has.
// The characters are taken as unsigned since tolower is undefined for negative values other than
// EOF.
bool BeginsWithNoCase(const std::string& text, const std::string& start)
{
    return text.size() >= start.size()
        && std::equal(start.begin(), start.end(), text.begin(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

std::optional<std::string> SamplePackOf(const std::string& path)
{
    // Stays null until a row matches, which tells no match apart from a match with an empty pack
    // name.
    const PackRow* best = nullptr;
    for (const PackRow& row : Rows) {
        const std::string start = row.path;
        // For "common/models/Horse_a", both "common/models/" with 14 characters and
        // "common/models/Horse_" with 20 match, so the file goes to "Horse.dat" although the
        // shorter row stands later in the table.
        if (BeginsWithNoCase(path, start) && (best == nullptr || start.size() > std::string(best->path).size()))
            best = &row;
    }
    if (best == nullptr)
        return std::nullopt;
    // May be an empty string, as for "common/config.xml"; callers must test for a value and for
    // emptiness separately.
    return std::string(best->pack);
}

std::vector<std::string> SamplePackNames()
{
    std::vector<std::string> names;
    for (const PackRow& row : Rows) {
        const std::string pack = row.pack;
        // The empty name is no pack and is left out. The search keeps a pack with several rows
        // from appearing again: the five rows of "Startup.dat" give one name, in the place of the
        // first.
        if (!pack.empty() && std::find(names.begin(), names.end(), pack) == names.end())
            names.push_back(pack);
    }
    return names;
}

} // namespace Kit
