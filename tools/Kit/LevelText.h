// LevelText: a level file of terrain elements, as a level folder's casts
// load it. Each element is added by its kind ("TerrainElement",
// "TerrainSector", "TerrainTrigger") with its archetype's name and its
// placement, and written through the element's own settings, so the file
// reads back exactly as the game reads its levels.
//
// The archetypes are named only: nothing is loaded, and the elements are
// never registered with the terrain manager.
#pragma once

#include "Library/Core/Math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class TerrainArchetype;
class TerrainElement;

namespace Kit {

class LevelText
{
public:
    LevelText();
    ~LevelText();
    LevelText(const LevelText&) = delete;
    LevelText& operator=(const LevelText&) = delete;

    // The element, for further settings before Text; turnY in radians about
    // the vertical axis.
    TerrainElement& Add(const char* kind, const std::string& name, const char* archetype, const Vector3& position,
        float turnY = 0.0f, const Vector3& scale = Vector3(1.0f, 1.0f, 1.0f));
    std::string Text() const;

private:
    TerrainArchetype* Named(const char* archetype);

    std::vector<std::unique_ptr<TerrainArchetype>> archetypes;
    std::vector<std::pair<std::string, std::unique_ptr<TerrainElement>>> elements;
};

} // namespace Kit
