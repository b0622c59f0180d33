/*
 * Reads the description of the examination screen from XML into sprites, the item lists of the
 * drawers, cursors and menu buttons. Read takes the sections one by one, and a missing section is
 * simply passed over. Results are added to what the object already holds, so several files can
 * build up one screen; for sprites the first of a name wins. Items and cursors refer to sprites by
 * name, and FindSprite turns such a name into the sprite, so it has to be called after the file
 * with that sprite was read.
 */
#include "Game/ExaminationTreatment/ExaminationScreenFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The position of a name is the value FindItemState returns, so the order must follow the item
// states' numbering; the cursor type names below work the same way.
constexpr const char* ItemStateNames[] = { "EStateDeSelected", "EStateSelected", "EStateInActive", "EStateInvisible" };
constexpr const char* CursorTypeNames[] = { "EStatic", "EOnetimeAnimation", "ELoopAnimation" };
// The position is the index into drawers, so reordering the names would put items into the wrong
// drawer.
constexpr const char* DrawerSections[]
    = { "ExaminationInstrumentsDrawer", "TreatmentInstrumentsDrawer", "MedicinesDrawer" };

// N comes from the array itself, so a name added to a table is searched without further change.
template <size_t N> int FindIn(const char* const (&names)[N], const char* text, int fallback)
{
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], text) == 0)
            return int(i);
    }
    return fallback;
}

// How many frames of width x height fit the texture: a file may ask for
// more, but the frames past these would all show the first cell, and a
// huge count would only cost memory.
int FramesThatFit(const Texture& texture, int width, int height)
{
    // The max keeps a zero or negative cell size from dividing by zero or giving a negative count.
    // A 256 x 128 texture with 64 x 64 cells gives 4 * 2 = 8 frames; a cell larger than the
    // texture gives 0, which is raised to 1.
    const int64_t across = texture.GetWidth() / std::max(width, 1);
    const int64_t down = texture.GetHeight() / std::max(height, 1);
    return int(std::clamp<int64_t>(across * down, 1, INT32_MAX));
}

} // namespace

int ExaminationScreenFile::FindItemState(const char* text)
{
    return FindIn(ItemStateNames, text, InActive);
}

int ExaminationScreenFile::FindCursorType(const char* text)
{
    return FindIn(CursorTypeNames, text, Static);
}

bool ExaminationScreenFile::Load(const char* path)
{
    const std::unique_ptr<XmlNode> root = XmlParser().ParseFile(path);
    // A file that cannot be parsed leaves everything read earlier in place.
    if (root == nullptr)
        return false;
    Read(*root);
    return true;
}

void ExaminationScreenFile::Read(const XmlNode& root)
{
    if (const XmlNode* section = root.GetChild("Sprites"))
        ReadSprites(*section);
    for (int drawer = 0; drawer < DrawerCount; ++drawer) {
        if (const XmlNode* section = root.GetChild(DrawerSections[drawer])) {
            std::vector<Item> items = ReadItems(*section);
            drawers[size_t(drawer)].insert(drawers[size_t(drawer)].end(), items.begin(), items.end());
        }
    }
    if (const XmlNode* section = root.GetChild("Cursors")) {
        for (int i = 0; i < section->GetChildCount(); ++i) {
            const XmlNode& element = *section->GetChildAt(i);
            // A missing or unknown type ends as Static.
            cursors.push_back({ element.GetAttribute("name", ""), element.GetAttribute("sprite", ""),
                FindCursorType(element.GetAttribute("type", "EStatic").CStr()) });
        }
    }
    if (const XmlNode* section = root.GetChild("MenuButtons")) {
        std::vector<Item> items = ReadItems(*section);
        buttons.insert(buttons.end(), items.begin(), items.end());
    }
}

std::vector<ExaminationScreenFile::Item> ExaminationScreenFile::ReadItems(const XmlNode& section)
{
    std::vector<Item> items;
    for (int i = 0; i < section.GetChildCount(); ++i) {
        const XmlNode& element = *section.GetChildAt(i);
        Item item;
        item.name = element.GetAttribute("name", "");
        item.sprite = element.GetAttribute("sprite", "");
        item.message = element.GetAttribute("message", "");
        item.textId = element.GetAttributeInt("textid", 0);
        // A missing state and an unknown one both end as InActive, so an item has to name another
        // state to start in it.
        item.state = FindItemState(element.GetAttribute("state", "EStateInActive").CStr());
        item.x = element.GetAttributeInt("xpos", 0);
        item.y = element.GetAttributeInt("ypos", 0);
        items.push_back(item);
    }
    return items;
}

void ExaminationScreenFile::ReadSprites(const XmlNode& section)
{
    for (int i = 0; i < section.GetChildCount(); ++i)
        ReadSpriteGroup(*section.GetChildAt(i));
}

void ExaminationScreenFile::ReadSpriteGroup(const XmlNode& group)
{
    const String path = String(TextureFolder) + group.GetAttribute("texture", "");
    // Loaded once for the whole group and shared by its sprites. If it fails, the group's sprites
    // are skipped and FindSprite answers null for their names, unless another group supplied them.
    Texture* texture = TextureManager::Instance()->LoadTexture(path.CStr(), 1);
    if (texture == nullptr)
        return;
    for (int i = 0; i < group.GetChildCount(); ++i) {
        const XmlNode& element = *group.GetChildAt(i);
        if (element.IsNamed("SizeableFrameSprite"))
            ReadSprite(element, texture);
    }
    // The sprites hold references of their own.
    texture->Release();
}

void ExaminationScreenFile::ReadSprite(const XmlNode& element, Texture* texture)
{
    const String name = element.GetAttribute("name", "");
    // Keeping the first sprite also keeps pointers already handed out by FindSprite valid;
    // replacing it would destroy the object behind them.
    if (sprites.contains(name)) {
        Debug::Print("\nSprite '%s' already loaded! Skipped loading.", name.CStr());
        return;
    }
    const int x = element.GetAttributeInt("rectX", 0);
    const int y = element.GetAttributeInt("rectY", 0);
    const int width = element.GetAttributeInt("rectWidth", 0);
    const int height = element.GetAttributeInt("rectHeight", 0);
    // The drawn size starts as the cell size, and sscanf overwrites just the numbers it can read:
    // "64,32" sets both, while "64" changes the width and leaves the height.
    float size[2] = { float(width), float(height) };
    if (const XmlAttribute* given = element.FindAttribute("size"))
        std::sscanf(given->value.CStr(), "%f,%f", &size[0], &size[1]);
    int frames = element.GetAttributeInt("numFrames", 1);
    const int fit = FramesThatFit(*texture, width, height);
    // Limited before the sprite is built, so an oversized numFrames never reaches its constructor.
    if (frames > fit) {
        Debug::Warning("Sprite '%s': %d frames do not fit its texture, keeping %d\n", name.CStr(), frames, fit);
        frames = fit;
    }
    auto sprite
        = std::make_unique<SizeableFrameSprite>(texture, float(x), float(y), float(width), float(height), frames);
    sprite->SetSize(size[0], size[1]);
    sprite->SetAnchor(Anchor(element.GetAttributeInt("anchorX", 0), element.GetAttributeInt("anchorY", 0)));
    sprites.emplace(name, std::move(sprite));
}

SizeableFrameSprite* ExaminationScreenFile::FindSprite(const char* name) const
{
    const auto found = sprites.find(String(name));
    // The sprite remains owned by this object, so the pointer must not be deleted or used after
    // the object is gone. An unknown name gives null, which callers have to check.
    return found != sprites.end() ? found->second.get() : nullptr;
}
