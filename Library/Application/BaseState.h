// The base of every full-screen game state (the practice yard, the town,
// the menus that fill the screen).
//
// Init makes the state's casts (one named after the state, one "Hud",
// read later when the state calls LoadCastSettings) and its audio group,
// and shows the cursor. The game registers the objects that every state
// carries in its own cast (its per-state tuning) at start-up; the state's
// cast gets each under its name, from its provider, which may reset it. Update deletes the objects queued for deletion,
// counts frames, opens the pause menu on the pause action when pausing is
// allowed (and then answers false so the derived state can skip its own
// update), and otherwise updates the scene elements. Exit removes the
// state's casts with their objects and every audio group loaded since
// start-up except the first, the game's shared one. Derived states call the
// base operations first.
//
// An object queued for deletion twice before the next update is deleted
// once. Textures the state preloads stay loaded until its Exit.
//
// Messages: "delete game element" queues the object given for deletion;
// "find game element" answers the first game element of the name given, or
// null.
#pragma once

#include "Library/Application/FrameRateCounter.h"
#include "Library/Application/GameState.h"

#include <vector>

class Cast;
class GameElementBase;
class Object;
class ReferencedObject;

class BaseState : public GameState
{
public:
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return true; }
    int SystemMessage(const char* command, void* object, int argument) override;
    // Told when the pause menu opens over this state and when it closes.
    virtual void OnPauseMenu(bool shown) { }

    void SetPauseAllowed(bool allowed) { pauseAllowed = allowed; }
    bool IsPauseAllowed() const { return pauseAllowed; }
    int GetFramesPerSecond() const { return frameRate.GetFramesPerSecond(); }
    // The frame count of Update on its own.
    void CountFrame(float dt) { frameRate.Step(dt); }
    const std::vector<Object*>& GetPendingDeletions() const { return pendingDeletions; }

    // Loads the texture with one level and keeps it until Exit.
    void PreloadTexture(const char* fileName);
    // Deletes every object the cast made from its file and reads the file
    // again; objects registered with the cast stay and are read again too.
    // False when no cast has the name.
    bool ReloadCast(const char* castName);
    // "<CP>\settings\<state>.txt" into the state's cast, then
    // "<CP>\settings\<state>_Objects.txt" into the cast "<state>_Objects",
    // each when its file exists.
    void LoadStateSettings();
    // A copy of the object, of its class, in its cast, named after name and
    // the first free number from 0, with the object's settings. Null (with
    // the message box "no object selected") when the object's cast has
    // nothing of that name.
    Object* DuplicateObject(Object* object, const char* name);
    // Pushes the pause menu when pausing is allowed and the player asks for
    // it; true when it did.
    bool CheckPause();
    void LoadCasts();
    void DeletePendingElements();

    // Hands out the object that goes into each state's own cast; called once
    // per state start.
    using StateObjectProvider = Object* (*)();
    // From a static initialiser of the game; the engine knows nothing of the
    // object but its name.
    static void RegisterStateObject(const char* name, StateObjectProvider provider);

private:
    void QueueForDeletion(Object* object);
    void ReleaseReferencedObjects();

    std::vector<ReferencedObject*> referencedObjects;
    std::vector<Object*> pendingDeletions;
    FrameRateCounter frameRate;
    bool pauseAllowed = true;
};

// Helpers of the states' own Init and Render.
// Prints "CreateCast <name> path=<path>" and makes the cast.
Cast* CreateCast(const char* name, const char* path, int lifetimeKey);
// Reads every cast's settings file.
void LoadCastSettings();
// The text table of the current language read again.
void ReloadText();
bool RenderGameElements();
bool RenderSecondGameElements();
// Forwarders to the cast manager, for the tools.
void DeleteCastObject(Object* object);
void AddGameElement(GameElementBase* element);
// Takes the element out of the element container, then deletes it.
void DeleteGameElement(GameElementBase* element);
