// A screen or place of the game: created by class name through the
// GameStateFactory, given its parameters, initialised, updated and drawn
// every frame by MainProgram, and deleted when the program leaves it.
//
// Order of calls on a state: constructor, SetParameters, Init, Update(0)
// (full-screen states), then per frame Update, Render, Render2D; finally
// Exit and the destructor. GetName answers the class name the state is
// registered under; the main program tells some states apart by it.
#pragma once

#include "Library/Application/StateParameters.h"
#include "Library/Core/Base/Factory.h"
#include "Library/Core/Objects/MessageListener.h"

class GameState : public MessageListener
{
public:
    virtual void SetParameters(const StateParameters& parameters) { }
    virtual bool Init() = 0;
    virtual bool Exit() = 0;
    virtual bool Update(float dt) = 0;
    // The 3D pass.
    virtual bool Render() = 0;
    // The 2D pass, inside the sprite batch.
    virtual bool Render2D() = 0;
    // The developer's text commands ("load settings", "reload text", ...).
    virtual int SystemMessage(const char* command, void* object, int argument) { return 0; }
    virtual bool IsInitialized() const { return initialized; }
    virtual const char* GetName() const = 0;

protected:
    bool initialized = false;
};

using GameStateFactory = Factory<GameState>;
