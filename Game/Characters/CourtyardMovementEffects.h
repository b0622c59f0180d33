// CourtyardMovementEffects: the footsteps of the horses, the avatar and the
// people in the world states. It watches the foot bones of every registered
// model, notices the moment a foot comes down, and plays the sound of the
// ground under the model, quieter the further it is from the listener (the
// avatar) and panned by the side it is on. Scripts play their sounds
// through the same distance rule.
//
// Contract:
// - A walker is registered by its model; a model that is deleted leaves by
//   itself (GameModel's destructor), so no walker ever points at a dead
//   model, and a replaced horse is never heard twice.
// - The sound lists are read as groups, four events per group for a horse
//   (one per hoof) and two for the avatar and the people (left and right);
//   one group is picked at random per step. A ground type outside the nine
//   lists is taken as the nearest list.
// - A step at "Max Distance" plays at volume 0, a step beyond it not at
//   all. "Max Distance" is kept at MinMaxDistance or more, so no volume is
//   ever 0 / 0.
// - Between Clear and the next ResetListener or SetListener nothing is
//   heard.
// - Voices are fire and forget: the sound engine frees each when it has
//   finished.
// - Main thread only; one instance for the whole run.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Plane.h"
#include "Library/Core/Math/Vector3.h"

#include <array>
#include <vector>

class GameModel;
struct GroundInfo;

class CourtyardMovementEffects : public Object, public Singleton<CourtyardMovementEffects>
{
public:
    // Any other number is a walker without feet: it never sounds.
    enum WalkerKind : int
    {
        HorseWalker = 0,
        AvatarWalker = 1,
        PersonWalker = 2,
        WalkerKindCount,
    };
    static constexpr int FeetPerWalker = 4;
    static constexpr int GroundTypeCount = 9;
    // Events per group in a sound list: one per hoof, or left and right.
    static constexpr int HorseGroupSize = 4;
    static constexpr int FootGroupSize = 2;
    static constexpr float DefaultMaxDistance = 12.0f;
    static constexpr float MinMaxDistance = 0.1f;
    // A horse's hoof is down below this height, in the model's space.
    static constexpr float HoofDownHeight = 0.15f;
    // The avatar's and a person's foot is down beyond this z, in the model's
    // space.
    static constexpr float FootDownZ = 0.32f;

    using SoundList = std::vector<String>;

    struct Walker
    {
        WalkerKind kind;
        std::array<int, FeetPerWalker> footBones; // -1: none
        std::array<bool, FeetPerWalker> footDown;
        GameModel* model;
    };

    // How loud and where a sound is heard.
    struct Hearing
    {
        float volume;
        float pan;
    };

    ~CourtyardMovementEffects() override = default;

    virtual void Update(float dt);
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "CourtyardMovementEffects"; }

    // With all four feet taken as down, so no step sounds in the first frame.
    void AddWalker(GameModel* model, WalkerKind kind);
    void RemoveWalker(const GameModel* model);
    void ResetListener();
    void SetListener(const Vector3& listener, const Vector3& view);
    void PlayFootstep(WalkerKind kind, const Vector3& position, int foot, const GroundInfo& ground);
    void PlaySoundAt(const Vector3& position, bool centred, const char* eventName);
    // How a sound at position would be heard; false when it would not be.
    bool HearAt(const Vector3& position, bool centred, Hearing& out) const;
    void Clear();

    int GetWalkerCount() const { return int(walkers.size()); }
    const Walker& GetWalker(int index) const { return walkers[size_t(index)]; }
    float GetMaxDistance() const { return maxDistance; }
    const SoundList& GetHorseSounds(int groundType) const { return horseSounds[size_t(groundType)]; }
    const SoundList& GetAvatarSounds(int groundType) const { return avatarSounds[size_t(groundType)]; }
    bool IsListenerSet() const { return listenerSet; }
    // For settings made in code; the type must be one of the nine.
    void SetHorseSounds(int groundType, const SoundList& names) { horseSounds[size_t(groundType)] = names; }
    void SetAvatarSounds(int groundType, const SoundList& names) { avatarSounds[size_t(groundType)] = names; }

    // What a ridden horse's hoof effects share with the yard's footsteps.
    // A ground type from the level, brought into the nine lists.
    static int ClampGroundType(int groundType);
    // The name a foot plays of a list read in groups of groupSize (one
    // group picked at random when there are two or more); null when the
    // list is empty or the name picked is.
    static const String* PickStepSound(const SoundList& names, int foot, int groupSize);
    // Plays the event once; the voice frees itself when it has finished.
    static void PlayOnce(const char* eventName, float volume, float pan);
    // A list as the settings write it: names joined by ", ", read back by
    // splitting at "," and trimming each name.
    static String JoinSoundNames(const SoundList& names);
    static SoundList SplitSoundNames(const String& text);

private:
    friend class Singleton<CourtyardMovementEffects>;
    CourtyardMovementEffects() = default;

    void UpdateWalker(Walker& walker);
    bool IsFootDown(WalkerKind kind, const Vector3& bone) const;
    void ReadMaxDistance(Serializer& serializer);
    static void SerializeSounds(
        Serializer& serializer, const char* group, const char* who, std::array<SoundList, GroundTypeCount>& lists);

    bool listenerSet = false;
    Vector3 listenerPosition;
    Vector3 viewPosition;
    Plane sidePlane;
    std::vector<Walker> walkers;
    float maxDistance = DefaultMaxDistance;
    std::array<SoundList, GroundTypeCount> horseSounds;
    std::array<SoundList, GroundTypeCount> avatarSounds;
};
