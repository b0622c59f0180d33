/*
 * Builds the fixed table that Get hands out and keeps it until the program ends. The two NPC rows
 * share their animations and the body, legs and shoes groups; they differ in hair, hat and head
 * meshes, in skins and in prefixes. The shopkeeper rows carry little more than a model, a root
 * bone and one idle. The structures hold bare character pointers, so text put together at run time
 * passes through Keep first, while literals go in directly.
 */
#include "Game/Data/Records/ModelDescription.h"

#include <deque>
#include <string>

namespace {

using Description = ModelDescription;

// Customers and passers-by of both genders share one list; the men walk and
// stand with the women's idle and walk.
const std::vector<Description::Animation> NpcAnimations = {
    { "Idle", "AvatarFemale_IdleNR" },
    { "Walk", "AvatarFemale_WalkLoopNR" },
    { "SitDown", "NPC_SitDown" },
    { "SitIdle", "NPC_SitIdle" },
    { "StandUp", "NPC_StandUp" },
    { "IdleCat", "NPC_IdleWithSmallAnimalCat" },
    { "WalkCat", "NPC_WalkLoopWithSmallAnimalCat_Loop" },
    { "SitDownCat", "NPC_SitDownWithSmallAnimalCat" },
    { "SitIdleCat", "NPC_SitIdleWithSmallAnimalCat" },
    { "StandUpCat", "NPC_StandUpWithSmallAnimalCat" },
    { "IdleDogSmall", "NPC_IdleWithSmallAnimalDogSmall" },
    { "WalkDogSmall", "NPC_WalkLoopWithSmallAnimalDogSmall_Loop" },
    { "SitDownDogSmall", "NPC_SitDownWithSmallAnimalDogSmall" },
    { "SitIdleDogSmall", "NPC_SitIdleWithSmallAnimalDogSmall" },
    { "StandUpDogSmall", "NPC_StandUpWithSmallAnimalDogSmall" },
    { "IdleGuineaPig", "NPC_IdleWithSmallAnimalGuineaPig" },
    { "WalkGuineaPig", "NPC_WalkLoopWithSmallAnimalGuineaPig_Loop" },
    { "SitDownGuineaPig", "NPC_SitDownWithSmallAnimalGuineaPig" },
    { "SitIdleGuineaPig", "NPC_SitIdleWithSmallAnimalGuineaPig" },
    { "StandUpGuineaPig", "NPC_StandUpWithSmallAnimalGuineaPig" },
    { "IdleHamster", "NPC_IdleWithSmallAnimalHamster" },
    { "WalkHamster", "NPC_WalkLoopWithSmallAnimalHamster_Loop" },
    { "SitDownHamster", "NPC_SitDownWithSmallAnimalHamster" },
    { "SitIdleHamster", "NPC_SitIdleWithSmallAnimalHamster" },
    { "StandUpHamster", "NPC_StandUpWithSmallAnimalHamster" },
    { "IdleRabbitEarsDown", "NPC_IdleWithSmallAnimalRabbitEarsDown" },
    { "WalkRabbitEarsDown", "NPC_WalkLoopWithSmallAnimalRabbitEarsDown_Loop" },
    { "SitDownRabbitEarsDown", "NPC_SitDownWithSmallAnimalRabbitEarsDown" },
    { "SitIdleRabbitEarsDown", "NPC_SitIdleWithSmallAnimalRabbitEarsDown" },
    { "StandUpRabbitEarsDown", "NPC_StandUpWithSmallAnimalRabbitEarsDown" },
    { "IdleRabbitEarsUp", "NPC_IdleWithSmallAnimalRabbitEarsUp" },
    { "WalkRabbitEarsUp", "NPC_WalkLoopWithSmallAnimalRabbitEarsUp_Loop" },
    { "SitDownRabbitEarsUp", "NPC_SitDownWithSmallAnimalRabbitEarsUp" },
    { "SitIdleRabbitEarsUp", "NPC_SitIdleWithSmallAnimalRabbitEarsUp" },
    { "StandUpRabbitEarsUp", "NPC_StandUpWithSmallAnimalRabbitEarsUp" },
};

// Copied as slot 0 into the hair and hat options of both persons, so a new hair colour here
// reaches all of them.
const Description::TextureSlot HairSlot
    = { "Hair", Description::Hair, { "hair_blonde", "hair_brunette", "hair_red", "hair_black" } };

// In the order of the hats in NpcGroups without the leading "hair": entry 0 belongs to hats[1],
// the cowboy hat. Changing one list means changing the other.
const Description::TextureSlot HatSlots[] = {
    { "Headtop_cowboyhat", Description::HeadTop, { "cowboyhat_A", "cowboyhat_B", "cowboyhat_C" } },
    { "Headtop_strawhat", Description::HeadTop, { "strawhat_A", "strawhat_B", "strawhat_C" } },
    { "Headtop_helmet", Description::HeadTop, { "helmet_A", "helmet_B", "helmet_C" } },
    { "Headtop_cap", Description::HeadTop, { "cap_A", "cap_B", "cap_C" } },
};

// Keeps a built name for as long as the program runs; a deque never moves
// what it holds.
const char* Keep(const std::string& text)
{
    // In a vector, growth would move the strings, and a short string may carry its characters
    // inside itself, so pointers handed out earlier would dangle. Nothing is ever removed, and
    // equal texts are stored again, so this suits a table built once and not calls made per frame.
    static std::deque<std::string> kept;
    kept.push_back(text);
    return kept.back().c_str();
}

// The five mesh groups of an NPC whose hair, hat and head meshes begin
// with person ("julie" or "fred"): hair and hats, head, body, legs, shoes.
std::vector<Description::MeshGroup> NpcGroups(const std::string& person)
{
    // Starts empty; the loops below add ten options, five head coverings times two hair lengths.
    // The option index is hat * 2 + length, so option 5 is the medium straw hat (2 * 2 + 1).
    Description::MeshGroup hair { 0, {} };
    const char* hats[] = { "hair", "cowboyhat", "strawhat", "helmet", "cap" };
    for (int hat = 0; hat < 5; ++hat) {
        for (const char* length : { "short", "medium" }) {
            // For "julie", hat 1 and "short" this gives "julie_cowboyhat_short", used both as the
            // mesh name and as the file part.
            const char* name = Keep(person + "_" + hats[hat] + "_" + length);
            Description::MeshOption option { name, name, { HairSlot } };
            // Bare hair has the hair slot alone. With a hat, hair stays slot 0 and the hat becomes
            // slot 1.
            if (hat > 0)
                option.slots.push_back(HatSlots[hat - 1]);
            hair.options.push_back(option);
        }
    }
    const char* head = Keep(person + "_head");
    // The head has no texture slots, and the last four groups offer one mesh each, so body, legs
    // and shoes vary only by texture.
    return {
        hair,
        { 1, { { head, head, {} } } },
        { 2,
            { { "body_npcdefaultbody", "body_npcdefaultbody",
                { { "Body_npcdefaultbody", Description::Body,
                    { "npcdefaultbody_A", "npcdefaultbody_B", "npcdefaultbody_C" } } } } } },
        { 3,
            { { "legs_npcdefaultlegs", "legs_npcdefaultlegs",
                { { "Legs_npcdefaultlegs", Description::Legs,
                    { "npcdefaultlegs_A", "npcdefaultlegs_B", "npcdefaultlegs_C" } } } } } },
        { 4,
            { { "shoes_npcdefaultshoes", "shoes_npcdefaultshoes",
                { { "Shoes_npcdefaultshoes", Description::Shoes,
                    { "npcdefaultshoes_A", "npcdefaultshoes_B", "npcdefaultshoes_C" } } } } } },
    };
}

// The values are matched to the fields of ModelDescription by position. Fifteen of them in a row
// after the type are strings, so two swapped ones would still compile. With the prefixes and
// suffixes of row 0, "julie_head" becomes the mesh "NPC_female_julie_headShape" and the file
// "<CP>/models/NPC_female_julie_head.sn2".
Description Npc(int type, const char* gender, const char* textures, const std::string& person)
{
    // A local string that dies on return, hence the Keep around each use. The textures argument is
    // stored as it comes, so it must be a literal or live as long.
    const std::string meshes = std::string("NPC_") + gender + "_";
    return Description { type, "Avatar_SinewRootBone", "<CP>/models/Avatar_Generic_Model.sn2", Keep(meshes), "Shape",
        Keep("<CP>/models/" + meshes), ".sn2", "", "_shader", textures, ".tga", "", "", "<CP>/animations/", ".sn2",
        NpcGroups(person),
        { { Keep("Skin_" + person),
            { Keep(person + "_skin_caucasian"), Keep(person + "_skin_asian"), Keep(person + "_skin_latin") } } },
        NpcAnimations };
}

// A shopkeeper: one model, no mesh groups or skins, one idle.
Description Shopkeeper(int type, const std::string& who)
{
    // The idle of "Dealer" comes out as "<CP>/animations/Shopkeeper_Dealer_Animation_Idle.sn2".
    return Description { type, Keep("Shopkeeper_" + who + "_SinewRootBone"),
        Keep("<CP>/models/Shopkeeper_" + who + ".sn2"), "", "", "", "", "", "", "<CP>/models_textures/", ".tga", "", "",
        Keep("<CP>/animations/Shopkeeper_" + who + "_Animation_"), ".sn2", {}, {}, { { "Idle", "Idle" } } };
}

} // namespace

// Rows count from 0 but types from 1, so Get(0) answers the row whose type is 1. The pointer stays
// valid, since the table never changes once built.
const ModelDescription* ModelDescription::Get(int row)
{
    // Callers address rows by position, so the order matters. The first call copies the lists
    // above, so it must come after this file's own globals were constructed.
    static const std::vector<Description> rows = {
        Npc(1, "female", "<CP>/models_textures/Female_", "julie"),
        Npc(2, "male", "<CP>/models_textures/Male_", "fred"),
        Shopkeeper(3, "AcademyDirector"),
        Shopkeeper(4, "BankClerk"),
        Shopkeeper(5, "Dealer"),
        Shopkeeper(6, "MedicalClerk"),
        Shopkeeper(7, "Pharmacist"),
        Shopkeeper(8, "SalesWoman"),
        Shopkeeper(9, "AdvertisingWoman"),
    };
    // RowCount has to equal the number of entries above; a larger one would let an index run past
    // the end.
    return row >= 0 && row < RowCount ? &rows[row] : nullptr;
}
