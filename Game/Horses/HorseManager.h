// HorseManager: owns the game models of the player's horses while the
// practice yard runs, one per horse slot 0 to 3 of the profile; it builds
// them, hands them out by slot, updates them, decides which are in view and
// draws them.
//
// Contract:
// - Slots outside 0 to 3 hold nothing: GetHorse answers null, CreateHorse
//   refuses with a log line, FadeOutHorse does nothing.
// - CreateHorse deletes the horse the slot held before only when the new
//   one was built; a horse that cannot be built leaves the slot as it was.
//   A new horse's footsteps sound (it registers with the movement effects;
//   the one it replaces leaves them as it is deleted).
// - The per-horse loops go over the slots in order and skip an empty slot
//   and one whose profile slot is not in use (a horse sold is neither
//   updated nor drawn until it is replaced or deleted).
// - Clear forgets the horses without deleting them; DeleteAll and the
//   destructor delete them.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

#include <array>
#include <memory>

class Color;
class Horse;

class HorseManager : public Singleton<HorseManager>
{
public:
    static constexpr int SlotCount = 4;

    ~HorseManager() override;

    Horse* CreateHorse(int slot);
    Horse* GetHorse(int slot) const;
    void Clear();
    void DeleteAll();
    void FadeOutHorse(int slot);
    void UpdateVisibility();
    void UpdateAll(float dt);
    void RenderAll();
    // A second pass of the yard: a fully visible horse tinted with the
    // colour, a fading one blending towards white; a horse faded out
    // altogether is skipped.
    void RenderAllWithColor(const Color& colour);

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < SlotCount; }
    // The horse of the slot when its profile slot is in use.
    Horse* GetActiveHorse(int slot) const;

    std::array<Horse*, SlotCount> horses {};
    // The fade of the horses' pass, made on the first draw and kept.
    std::unique_ptr<TextureFadeTechnique> fade;
};
