/*
 * Turns the movement of registered models' foot bones into positioned footstep sounds. Each Update
 * compares every foot with its state in the frame before; a foot that has just come down passes
 * through PlayFootstep, which picks a name by ground and foot, and PlaySoundAt, which works out
 * volume and pan from the listener. Settings must be read to fill the sound lists and a listener
 * set before anything sounds. Clear drops walkers and lists alike, so both have to be supplied
 * again after it.
 */
#include "Game/Characters/CourtyardMovementEffects.h"

#include "Game/Characters/GameModel.h"
#include "Game/Services/GameSettings.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The foot bones of each kind of walker, front right first.
constexpr const char* FootBoneNames[][CourtyardMovementEffects::FeetPerWalker] = {
    { "bjToe1_R", "bjToe1_L", "bjBall_R", "bjBall_L" }, // horse
    { "bjRightBall_r", "bjLeftBall_r", nullptr, nullptr }, // avatar
    { "bjRightBall_r", "bjLeftBall_r", nullptr, nullptr }, // person
};
// A new walker kind needs its own row here, since AddWalker indexes the table by kind.
static_assert(std::size(FootBoneNames) == CourtyardMovementEffects::WalkerKindCount);

} // namespace

void CourtyardMovementEffects::AddWalker(GameModel* model, WalkerKind kind)
{
    Walker walker { kind, {}, {}, model };
    const Anim::SinewSkeleton* skeleton = model->GetModel()->GetSkeleton();
    const bool known = kind >= 0 && kind < WalkerKindCount;
    for (int i = 0; i < FeetPerWalker; ++i) {
        // The kind is checked before it indexes the table. A foot without a bone name, or a model
        // without a skeleton, gets -1, which UpdateWalker skips.
        const char* bone = known ? FootBoneNames[kind][i] : nullptr;
        walker.footBones[size_t(i)] = bone != nullptr && skeleton != nullptr ? skeleton->FindBone(bone) : -1;
        walker.footDown[size_t(i)] = true;
    }
    walkers.push_back(walker);
}

void CourtyardMovementEffects::RemoveWalker(const GameModel* model)
{
    std::erase_if(walkers, [model](const Walker& walker) { return walker.model == model; });
}

void CourtyardMovementEffects::ResetListener()
{
    listenerPosition = Vector3();
    listenerSet = true;
}

void CourtyardMovementEffects::SetListener(const Vector3& listener, const Vector3& view)
{
    listenerPosition = listener;
    viewPosition = view;
    listenerSet = true;
    // Facing the listener's left as the camera sees it, so that the pan
    // rule, which negates the signed distance, puts a sound on the right
    // to the right.
    sidePlane = Plane(listener, view + Vector3(0.0f, 1.0f, 0.0f), view);
    // With a normal of length 1 the signed distance is a true distance, which HearAt relies on to
    // keep the pan within -0.5 to 0.5.
    sidePlane.Normalize();
}

void CourtyardMovementEffects::Clear()
{
    // The maximum distance is left as it is; only the listener flag, the walkers and the sound
    // lists go.
    listenerSet = false;
    walkers.clear();
    for (SoundList& list : horseSounds)
        list.clear();
    for (SoundList& list : avatarSounds)
        list.clear();
}

void CourtyardMovementEffects::Update(float dt)
{
    if (!listenerSet)
        return;
    for (Walker& walker : walkers)
        UpdateWalker(walker);
}

void CourtyardMovementEffects::UpdateWalker(Walker& walker)
{
    Vector3 position;
    walker.model->GetPosition(&position);
    // Spares the bone work for a walker that could not be heard. Its foot states stay frozen
    // meanwhile, so they are compared with the first frame back in range.
    if ((position - listenerPosition).Length() > maxDistance)
        return;
    const Anim::SinewModel* model = walker.model->GetModel();
    for (int i = 0; i < FeetPerWalker; ++i) {
        const int bone = walker.footBones[size_t(i)];
        if (bone < 0)
            continue;
        Matrix4 boneMatrix;
        model->GetBoneMatrix(bone, boneMatrix);
        Vector3 foot = boneMatrix.GetTranslation();
        bool& wasDown = walker.footDown[size_t(i)];
        if (!IsFootDown(walker.kind, foot)) {
            wasDown = false;
            continue;
        }
        // Only the change from up to down sounds. Hoof heights of 0.20, 0.14, 0.10, 0.16 and 0.12
        // in successive frames give a step at 0.14 and another at 0.12.
        if (wasDown)
            continue;
        wasDown = true;
        // Flattened while still in the model's space, so the sound comes from the model's base and
        // not from the height of the bone.
        foot.y = 0.0f;
        Vector3 step;
        model->GetTransform()->TransformPoint(step, foot);
        PlayFootstep(walker.kind, step, i, walker.model->GetGround());
    }
}

bool CourtyardMovementEffects::IsFootDown(WalkerKind kind, const Vector3& bone) const
{
    return kind == HorseWalker ? bone.y < HoofDownHeight : bone.z > FootDownZ;
}

void CourtyardMovementEffects::PlayFootstep(
    WalkerKind kind, const Vector3& position, int foot, const GroundInfo& ground)
{
    // The tint's alpha chooses between the two ground types: 0.4 takes the first, 0.5 already the
    // second.
    const int groundType = ClampGroundType(ground.tint.a < 0.5f ? ground.groundType1 : ground.groundType2);
    const String* name = nullptr;
    if (kind == HorseWalker)
        name = PickStepSound(horseSounds[size_t(groundType)], foot, HorseGroupSize);
    else if (kind == AvatarWalker || kind == PersonWalker)
        name = PickStepSound(avatarSounds[size_t(groundType)], foot, FootGroupSize);
    // The avatar's own steps are centred, as the listener stands at the avatar; people share its
    // lists but are panned.
    if (name != nullptr)
        PlaySoundAt(position, kind == AvatarWalker, name->CStr());
}

int CourtyardMovementEffects::ClampGroundType(int groundType)
{
    // Level data names the type: a number it was never meant to hold still
    // picks one of the nine lists.
    return std::clamp(groundType, 0, GroundTypeCount - 1);
}

const String* CourtyardMovementEffects::PickStepSound(const SoundList& names, int foot, int groupSize)
{
    const int count = int(names.size());
    if (count == 0)
        return nullptr;
    const int groups = count / groupSize;
    const int group = groups < 2 ? 0 : RandomInt(groups);
    // With eight names in groups of four, foot 2 of group 1 plays name 6. A list shorter than a
    // group falls back to its last name: foot 3 of three names plays name 2. Five names make only
    // one full group of four, so the fifth is not used.
    const String& name = names[size_t(std::min(foot + groupSize * group, count - 1))];
    return name.Length() > 0 ? &name : nullptr;
}

void CourtyardMovementEffects::PlayOnce(const char* eventName, float volume, float pan)
{
    SoundEngine::Voice* voice = SoundEngine::CreateVoice(eventName);
    if (voice == nullptr)
        return;
    voice->SetVolume(volume);
    voice->SetPan(pan);
    voice->Play();
    SoundEngine::Instance()->ReleaseVoice(voice);
}

// A list holding one empty name is written as empty text and read back as an empty list; both are
// silent in PickStepSound.
String CourtyardMovementEffects::JoinSoundNames(const SoundList& names)
{
    String joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += ", ";
        joined += names[i];
    }
    return joined;
}

// Every "," splits; each name loses its spaces, tabs and line feeds. No
// text at all is no list, as an empty list is written.
CourtyardMovementEffects::SoundList CourtyardMovementEffects::SplitSoundNames(const String& text)
{
    SoundList names;
    if (text.Length() == 0)
        return names;
    int start = 0;
    for (;;) {
        const int comma = text.Find(',', start);
        String name = text.SubString(start, comma < 0 ? int(text.Length()) - start : comma - start);
        name.Trim();
        // Empty names are kept as silent places: "a,,b" gives three entries, so b remains the
        // sound of the third foot.
        names.push_back(name);
        if (comma < 0)
            return names;
        start = comma + 1;
    }
}

bool CourtyardMovementEffects::HearAt(const Vector3& position, bool centred, Hearing& out) const
{
    if (!listenerSet)
        return false;
    const float distance = (position - listenerPosition).Length();
    if (distance > maxDistance)
        return false;
    // Falls off in a straight line: at 3 of the default 12 the volume is 0.75, at 12 it is 0.
    out.volume = 1.0f - distance / maxDistance;
    // Dividing by the distance leaves only the direction. A sound 3 away straight to the right has
    // a signed distance of -3 and gets -3 * (-1 / 3) * 0.5 = 0.5; one straight ahead gets 0.
    // Distance 0 has no direction and would divide by zero, so it is centred.
    out.pan = centred || distance == 0.0f ? 0.0f : sidePlane.SignedDistance(position) * (-1.0f / distance) * 0.5f;
    return true;
}

void CourtyardMovementEffects::PlaySoundAt(const Vector3& position, bool centred, const char* eventName)
{
    Hearing hearing;
    if (HearAt(position, centred, hearing))
        PlayOnce(eventName, hearing.volume, hearing.pan);
}

void CourtyardMovementEffects::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CourtyardMovementEffects", name);
    serializer.BeginGroup("Settings", "");
    ReadMaxDistance(serializer);
    serializer.EndGroup();
    SerializeSounds(serializer, "Horse Sounds", "Horse", horseSounds);
    SerializeSounds(serializer, "Avatar Sounds", "Avatar", avatarSounds);
    serializer.EndGroup();
}

void CourtyardMovementEffects::ReadMaxDistance(Serializer& serializer)
{
    serializer.SerializeFloat("Max Distance", maxDistance);
    // Only a value being read is corrected; writing stores the current one untouched.
    if (serializer.IsWriting() || maxDistance >= MinMaxDistance)
        return;
    Debug::Warning("CourtyardMovementEffects: Max Distance %f is too short, using %f\n", maxDistance, MinMaxDistance);
    maxDistance = MinMaxDistance;
}

void CourtyardMovementEffects::SerializeSounds(
    Serializer& serializer, const char* group, const char* who, std::array<SoundList, GroundTypeCount>& lists)
{
    serializer.BeginGroup(group, "");
    for (int type = 0; type < GroundTypeCount; ++type) {
        String value = JoinSoundNames(lists[size_t(type)]);
        serializer.SerializeString(String::FromFormat("%s %s", who, GroundTypeName(type)).CStr(), value);
        // While writing, the joined text is only output, and the lists must not be rebuilt from
        // it.
        if (serializer.IsReading())
            lists[size_t(type)] = SplitSoundNames(value);
    }
    serializer.EndGroup();
}
