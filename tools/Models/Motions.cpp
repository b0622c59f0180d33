#include "Motions.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {

const Vector3 Sideways(1, 0, 0); // a bone swinging forward and back turns about x
const Vector3 Upward(0, 1, 0);
const Vector3 Forward(0, 0, 1);

bool Says(const std::string& name, std::initializer_list<const char*> words)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(
        words.begin(), words.end(), [&lower](const char* word) { return lower.find(word) != std::string::npos; });
}

// The legs of the rig in stepping order, each with its phase in a stride.
std::vector<std::pair<std::string, float>> Legs(const Kit::Rig& rig)
{
    const std::vector<std::pair<std::string, float>> all = {
        { "bjFrontLeg_L", 0.0f },
        { "bjRearLeg_R", 0.25f },
        { "bjFrontLeg_R", 0.5f },
        { "bjRearLeg_L", 0.75f },
        { "bjLeftHip_l", 0.0f },
        { "bjRightHip_r", 0.5f },
        { "bjLeftShoulder_l", 0.5f },
        { "bjRightShoulder_r", 0.0f },
        { "bjLeg_L", 0.0f },
        { "bjLeg_R", 0.5f },
        { "bjStirrup_L", 0.0f },
        { "bjStirrup_R", 0.5f },
    };
    std::vector<std::pair<std::string, float>> found;
    for (const auto& leg : all)
        if (rig.Find(leg.first) >= 0)
            found.push_back(leg);
    return found;
}

// The first of the bones the rig has, or its root.
std::string First(const Kit::Rig& rig, std::initializer_list<const char*> bones)
{
    for (const char* bone : bones)
        if (rig.Find(bone) >= 0)
            return bone;
    return rig.RootName();
}

void Gait(Kit::Clip& clip, const Kit::Rig& rig, float stride, int cycles)
{
    for (const auto& [leg, phase] : Legs(rig))
        clip.Swing(leg, Sideways, stride, phase, cycles);
    clip.Bob(First(rig, { "bjPelvis", "bjBody", "bjSaddle" }), Upward, 0.02f, 0.0f, 2 * cycles);
    clip.Swing(First(rig, { "bjHead", "bjReins" }), Sideways, 0.08f, 0.25f, cycles);
    if (rig.Find("bjTail1") >= 0)
        clip.Swing("bjTail1", Upward, 0.2f, 0.1f, cycles);
}

// People move on by their walks' root motion (a path walker only steers
// them), so a person's walk and jog on foot carry the root forward at a
// steady speed, metres a second; the game takes the travel out of the
// pose. A rider's clips stay in place: the horse carries the rider.
constexpr float WalkingSpeed = 1.3f;
constexpr float RunningSpeed = 3.0f;

// A person on foot, not a rider: the avatar's clips off the horse end in
// "NR" or carry the bucket or jog, the customers' and passers-by's are
// their own. The avatar's walks with the garden's tools and the broom are
// the People program's to pace.
bool OnFoot(const std::string& name, const Kit::Rig& rig)
{
    const bool nr = name.size() > 2 && name.compare(name.size() - 2, 2, "NR") == 0;
    return rig.Find("bjLeftHip_l") >= 0
        && (nr || name.rfind("NPC_", 0) == 0 || name.rfind("PED_", 0) == 0
            || Says(name, { "walk_loop", "jogging" }));
}

void Travel(Kit::Clip& clip, const Kit::Rig& rig, float speed)
{
    if (!OnFoot(clip.Name(), rig))
        return;
    clip.Key(rig.RootName(), 0.0f, {}).Key(rig.RootName(), clip.Seconds(), { {}, Forward * (speed * clip.Seconds()) });
}

// The horse moves on by its gaits' root motion as well, as fast as the gait
// machine reckons each gait (metres a second), so a led horse walks out of
// its stall and a ridden one crosses the course; a jump from the gallop
// carries it on at the gallop's speed over the fence. Its starts, stops,
// turns and idles stay in place: 0.
float HorseSpeed(const std::string& name)
{
    constexpr std::pair<const char*, float> GaitSpeeds[]
        = { { "walk", 2.0f }, { "trot", 3.0f }, { "canter", 5.0f }, { "gallop", 8.0f } };
    if (name.rfind("GenericHorse_", 0) != 0 || !Says(name, { "loop", "lean", "jump" }))
        return 0.0f;
    for (const auto& [gait, speed] : GaitSpeeds)
        if (Says(name, { gait }))
            return speed;
    return 0.0f;
}

void HorseTravel(Kit::Clip& clip, const Kit::Rig& rig)
{
    const float speed = HorseSpeed(clip.Name());
    if (speed > 0.0f)
        clip.Key(rig.RootName(), 0.0f, {})
            .Key(rig.RootName(), clip.Seconds(), { {}, Forward * (speed * clip.Seconds()) });
}

void Breath(Kit::Clip& clip, const Kit::Rig& rig)
{
    clip.Bob(First(rig, { "bjChest", "bjBody", "bjSaddle" }), Upward, 0.005f, 0.0f);
    clip.Swing(First(rig, { "bjHead", "bjReins" }), Upward, 0.1f, 0.0f);
    if (rig.Find("bjTail1") >= 0)
        clip.Swing("bjTail1", Upward, 0.15f, 0.3f);
}

void Beat(Kit::Clip& clip, const Kit::Rig& rig, int cycles)
{
    clip.Swing(First(rig, { "bjWing_L" }), Forward, 0.9f, 0.0f, cycles);
    clip.Swing(First(rig, { "bjWing_R" }), Forward, -0.9f, 0.0f, cycles);
    clip.Bob(First(rig, { "bjBody" }), Upward, 0.01f, 0.25f, cycles);
}

// A pose reached in the middle of the clip and left again, or (settling)
// held to the end.
void Gesture(Kit::Clip& clip, const std::string& bone, const Kit::Clip::Pose& pose, bool settle)
{
    const float end = clip.Seconds();
    clip.Key(bone, 0.0f, {}).Key(bone, end * 0.5f, pose).Key(bone, end, settle ? pose : Kit::Clip::Pose {});
}

} // namespace

Kit::Clip MotionFor(const std::string& name, const Kit::Rig& rig, float seconds)
{
    const auto length = [seconds](float usual) { return seconds > 0.0f ? seconds : usual; };
    const std::string lowered = First(rig, { "bjPelvis", "bjBody", "bjSaddle" });
    if (Says(name, { "flutter", "fly" })) {
        Kit::Clip clip(name, length(0.6f));
        Beat(clip, rig, 3);
        return clip;
    }
    if (Says(name, { "jump" })) {
        Kit::Clip clip(name, length(2.0f));
        const float end = clip.Seconds();
        // Up and down again, a horse going on all the while.
        const float speed = HorseSpeed(name);
        clip.Key(rig.RootName(), 0.0f, {})
            .Key(rig.RootName(), end * 0.5f, { {}, Vector3(0, 1.2f, 0) + Forward * (speed * end * 0.5f) })
            .Key(rig.RootName(), end * 0.8f, { {}, Forward * (speed * end * 0.8f) });
        if (speed > 0.0f)
            clip.Key(rig.RootName(), end, { {}, Forward * (speed * end) });
        Gait(clip, rig, 0.6f, 2);
        return clip;
    }
    if (Says(name, { "drinkeat", "grazing", "sniff", "diphead", "gnaw" })) {
        Kit::Clip clip(name, length(1.6f));
        Gesture(
            clip, First(rig, { "bjNeck", "bjHead" }), { Kit::Turn::About(Sideways, 0.5f), Vector3(0, 0, 0) }, false);
        return clip;
    }
    if (Says(name, { "run", "gallop", "jogging", "stomp", "scrabble" })) {
        Kit::Clip clip(name, length(0.8f));
        Gait(clip, rig, 0.7f, 1);
        Travel(clip, rig, RunningSpeed);
        HorseTravel(clip, rig);
        return clip;
    }
    if (Says(name, { "walk", "trot", "canter", "turn", "_loop" })) {
        Kit::Clip clip(name, length(1.4f));
        Gait(clip, rig, 0.4f, Says(name, { "trot", "canter" }) ? 2 : 1);
        if (Says(name, { "turn" }))
            clip.Swing(rig.RootName(), Upward, Says(name, { "left" }) ? 0.3f : -0.3f, 0.0f);
        else if (Says(name, { "walk" }))
            Travel(clip, rig, WalkingSpeed);
        HorseTravel(clip, rig);
        return clip;
    }
    if (Says(name, { "sitdown", "liedown" })) {
        Kit::Clip clip(name, length(1.0f));
        Gesture(clip, lowered, { {}, Vector3(0, -0.15f, 0) }, true);
        return clip;
    }
    if (Says(name, { "standup" })) {
        Kit::Clip clip(name, length(1.0f));
        clip.Key(lowered, 0.0f, { {}, Vector3(0, -0.15f, 0) }).Key(lowered, clip.Seconds(), {});
        return clip;
    }
    if (Says(name, { "idle", "stand", "hold", "sitidle", "loop" })) {
        Kit::Clip clip(name, length(2.0f));
        Breath(clip, rig);
        return clip;
    }
    // Every other one-shot: a nod of the head (or a lift of a prop) and back.
    Kit::Clip clip(name, length(1.2f));
    Gesture(clip, First(rig, { "bjHead", "bjRightShoulder_r", "bjReins" }),
        { Kit::Turn::About(Sideways, 0.4f), Vector3(0, 0, 0) }, false);
    if (rig.Find("bjRightShoulder_r") >= 0)
        Gesture(clip, "bjRightShoulder_r", { Kit::Turn::About(Sideways, -1.0f), Vector3(0, 0, 0) }, false);
    return clip;
}
