// The game's hooks into the engine's start-up, state switches and exit.
//
// Constructing an object of a derived class registers it with MainProgram,
// so one global object is all a game needs to hook itself in. Every hook is
// empty here.
#pragma once

#include "Library/Application/StateParameters.h"

class Cast;

class MainCallbacks
{
public:
    MainCallbacks();
    virtual ~MainCallbacks();

    // The player's own settings, read while the configuration is read and
    // before the window opens; true when they were read.
    virtual bool OnLoadSettings() { return false; }
    // The game's objects of the engine's cast "global", added before the
    // engine's own and before the cast's file is read.
    virtual void OnCreateGlobalCast(Cast& global) { }
    // The core data the engine's managers need (the start-up pack).
    virtual void OnInitCore() { }
    // Everything else of the game, after the engine's managers.
    virtual void OnInit() { }
    virtual void OnExit() { }
    // A switch was asked for; the game opens its loading screen here.
    virtual bool OnSetGame(const String& name, const StateParameters& parameters) { return true; }
    virtual void OnGameStateCreated(const String& name, const StateParameters& parameters) { }
    virtual void OnControllerStatusChanged() { }
};
