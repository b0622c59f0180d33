// A script world that records what a script does to it, one line per call
// ("MoveTo avatar 2,0,0 1.5"; conditions asked start with "?"), and answers
// the conditions from flags the test sets. Everything a script waits for
// is done unless the test says otherwise.
//
// The objects it is handed are tags: names the test gave to addresses that
// are never used as objects.
#pragma once

#include "Game/Places/Scripts/ScriptWorld.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// Stands in for the world in script tests: each action becomes a line of text in calls, and each
// condition is logged as well before it is answered from a public flag. Overrides turn their
// arguments into words with Name and Text and pass them to Record or Ask, so the exact format is
// set in the private helpers. A test enters its tags in names first, runs the script and then
// compares calls with the lines it expects. Nothing changes a flag but the test itself: recording
// a MoveTo does not make IsMoving true.
class RecordingWorld : public ScriptWorld
{
public:
    // Actions and questions share this list in the order they were made, so a test can also check
    // what was asked between two actions.
    std::vector<std::string> calls;
    // Looked up by address when a call is recorded, so a tag has to be entered before the script
    // runs.
    std::map<const void*, std::string> names;
    // One flag answers for all models; two models cannot be in different states at once.
    bool moving = false;
    bool following = false;
    bool paused = false;
    bool turning = false;
    bool placing = false;
    bool gateMoving = false;
    std::set<std::string> playing; // animations not yet finished
    // Handed out by GetAvatarAnimationSpeed, the one override that leaves no line in calls.
    float avatarSpeed = 1.5f;

    void MoveTo(GameModel* model, const Vector3& target, float speed) override
    {
        Record("MoveTo", { Name(model), Text(target), Text(speed) });
    }
    bool IsMoving(GameModel* model) override { return Ask("?IsMoving", { Name(model) }, moving); }
    void SetRotationY(GameModel* model, float angle) override { Record("SetRotationY", { Name(model), Text(angle) }); }
    void SetOrientation(GameModel* model, const Matrix3& orientation) override
    {
        // Only the rotation about y is written down, so orientations that differ in another axis
        // give the same line.
        Record("SetOrientation", { Name(model), Text(orientation.GetRotationY()) });
    }
    void SetModelPosition(GameModel* model, const Vector3& position) override
    {
        Record("SetModelPosition", { Name(model), Text(position) });
    }
    void PlayAnimation(GameModel* model, const char* animation, bool loop, float speed) override
    {
        // The animation goes into the list as it is. Through Text it would turn into a bool, since
        // a pointer converts to one, and be logged as "1".
        Record("PlayAnimation", { Name(model), animation, Text(loop), Text(speed) });
    }
    void PlayAnimationTimes(GameModel* model, const char* animation, int loopCount) override
    {
        // A whole number uses std::to_string because Text has overloads for float and bool, and an
        // int would be ambiguous between them.
        Record("PlayAnimationTimes", { Name(model), animation, std::to_string(loopCount) });
    }
    void StopAnimation(GameModel* model, const char* animation) override
    {
        Record("StopAnimation", { Name(model), animation });
    }
    void StopAllAnimations(GameModel* model) override { Record("StopAllAnimations", { Name(model) }); }
    bool IsAnimationFinished(GameModel* model, const char* animation) override
    {
        // Finished means that the name is absent from playing. The model plays no part: a name in
        // the set is unfinished for whichever model is asked about.
        return Ask("?IsAnimationFinished", { Name(model), animation }, playing.count(animation) == 0);
    }
    void CrossFade(GameModel* model, const char* from, const char* to, float blendTime, bool loop, float speed) override
    {
        Record("CrossFade", { Name(model), from, to, Text(blendTime), Text(loop), Text(speed) });
    }
    void PlayInterlude(
        GameModel* model, const char* base, const char* interlude, float blendTime, bool loop, float speed) override
    {
        Record("PlayInterlude", { Name(model), base, interlude, Text(blendTime), Text(loop), Text(speed) });
    }
    void PlayObjectAnimation(Anim::SinewModel* object, const char* animation, bool loop, float speed) override
    {
        Record("PlayObjectAnimation", { Name(object), animation, Text(loop), Text(speed) });
    }
    bool IsObjectAnimationFinished(Anim::SinewModel* object, const char* animation) override
    {
        // Shares the set with the avatar's animations, so one entry holds back both kinds of wait.
        return Ask("?IsObjectAnimationFinished", { Name(object), animation }, playing.count(animation) == 0);
    }
    void StopObjectAnimation(Anim::SinewModel* object, const char* animation) override
    {
        Record("StopObjectAnimation", { Name(object), animation });
    }
    void FillTrough(Stall* stall, int food) override { Record("FillTrough", { Name(stall), std::to_string(food) }); }

    float GetAvatarAnimationSpeed() override { return avatarSpeed; }
    void LockAvatar(GameModel* avatar, bool locked) override { Record("LockAvatar", { Name(avatar), Text(locked) }); }
    void ResumeAvatarWalking(GameModel* avatar) override { Record("ResumeAvatarWalking", { Name(avatar) }); }
    void UpdateCarriedItemAnimations(GameModel* avatar) override
    {
        Record("UpdateCarriedItemAnimations", { Name(avatar) });
    }
    void RestartCarriedItemLoops(GameModel* avatar, float speed) override
    {
        Record("RestartCarriedItemLoops", { Name(avatar), Text(speed) });
    }
    void EndBucketTip(GameModel* avatar) override { Record("EndBucketTip", { Name(avatar) }); }
    void TakeHorse(GameModel* avatar, int horseIndex) override
    {
        Record("TakeHorse", { Name(avatar), std::to_string(horseIndex) });
    }
    void ReleaseHorse(GameModel* avatar) override { Record("ReleaseHorse", { Name(avatar) }); }
    void SaddleHorse(GameModel* avatar, int horseIndex) override
    {
        Record("SaddleHorse", { Name(avatar), std::to_string(horseIndex) });
    }
    void UnsaddleHorse(GameModel* avatar) override { Record("UnsaddleHorse", { Name(avatar) }); }
    void FinishMount(GameModel* avatar) override { Record("FinishMount", { Name(avatar) }); }

    void ResetHorsePose(Horse* horse) override { Record("ResetHorsePose", { Name(horse) }); }
    void CancelHorsePath(Horse* horse) override { Record("CancelHorsePath", { Name(horse) }); }
    void SetHorsePosition(Horse* horse, const Vector3& position) override
    {
        Record("SetHorsePosition", { Name(horse), Text(position) });
    }
    // The one call whose line varies in length: the horse, then a word per point, then the riding
    // flag. Two points may give "LeadHorseAlong horse 1,0,0 2,0,0 0".
    void LeadHorseAlong(Horse* horse, const std::vector<Vector3>& points, bool initRiding) override
    {
        std::vector<std::string> words { Name(horse) };
        for (const Vector3& point : points)
            words.push_back(Text(point));
        words.push_back(Text(initRiding));
        Record("LeadHorseAlong", words);
    }
    void LeadHorseTo(Horse* horse, const Vector3& target) override
    {
        Record("LeadHorseTo", { Name(horse), Text(target) });
    }
    void AdvanceHorseGait(Horse* horse) override { Record("AdvanceHorseGait", { Name(horse) }); }
    bool IsFollowingPath(Horse* horse) override { return Ask("?IsFollowingPath", { Name(horse) }, following); }
    bool IsPausedOnPath(Horse* horse) override { return Ask("?IsPausedOnPath", { Name(horse) }, paused); }
    void FollowPath(Horse* horse, Path* path, bool randomPause) override
    {
        Record("FollowPath", { Name(horse), Name(path), Text(randomPause) });
    }
    void TurnHorse(Horse* horse, float heading) override { Record("TurnHorse", { Name(horse), Text(heading) }); }
    bool IsTurning(Horse* horse) override { return Ask("?IsTurning", { Name(horse) }, turning); }
    void PlaceHorseAt(Horse* horse, const char* positionName) override
    {
        Record("PlaceHorseAt", { Name(horse), positionName });
    }
    bool IsBeingPlaced(Horse* horse) override { return Ask("?IsBeingPlaced", { Name(horse) }, placing); }
    // Names the horse by its index, so the line holds a number and no tag.
    void PutHorseInPaddock(int horseIndex) override { Record("PutHorseInPaddock", { std::to_string(horseIndex) }); }

    void CloseStallGate(Stall* stall) override { Record("CloseStallGate", { Name(stall) }); }
    void CloseStableDoor(Anim::AnimationTracker* door) override { Record("CloseStableDoor", { Name(door) }); }
    void PlaySound(const char* event) override { Record("PlaySound", { event }); }
    void PlaySoundAt(const char* event, const Vector3& position) override
    {
        Record("PlaySoundAt", { event, Text(position) });
    }
    void SetPaddockZoomFlag(bool on) override { Record("SetPaddockZoomFlag", { Text(on) }); }
    void OpenYardGate() override { Record("OpenYardGate", {}); }
    void CloseYardGate() override { Record("CloseYardGate", {}); }
    // The flag is turned round: gateMoving starts false, so the gate counts as finished until a
    // test sets it.
    bool IsYardGateFinished() override { return Ask("?IsYardGateFinished", {}, !gateMoving); }

private:
    // Uses the address only as a key and does not look behind it, which is what allows tags that
    // are no real objects. Null gives "-" and an address without a name "?".
    std::string Name(const void* object) const
    {
        if (object == nullptr)
            return "-";
        const auto found = names.find(object);
        return found != names.end() ? found->second : "?";
    }

    static std::string Text(float value)
    {
        char text[32];
        // "%g" drops trailing zeros and keeps six significant digits: 2.0f becomes "2", 1.5f stays
        // "1.5", and 1.0000001f becomes "1". Expected lines must be written in that form.
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    }
    static std::string Text(bool value) { return value ? "1" : "0"; }
    static std::string Text(const Vector3& v) { return Text(v.x) + "," + Text(v.y) + "," + Text(v.z); }

    // Puts a space before each word, so a call without words, such as OpenYardGate, is logged with
    // no trailing space.
    void Record(const std::string& call, const std::vector<std::string>& words)
    {
        std::string line = call;
        for (const std::string& word : words)
            line += " " + word;
        calls.push_back(line);
    }

    // Logs first and answers after, so a script that asks again on a later pass leaves another
    // line.
    bool Ask(const std::string& question, const std::vector<std::string>& words, bool answer)
    {
        Record(question, words);
        return answer;
    }
};
