// GameElementBase: the base of everything that lives in a level or a cast
// and takes part in the frame: terrain elements, triggers, paths, lights,
// particle systems, flocks, the animated models, shop and lexicon entries.
//
// An element is an Object (a name and named settings), an IPositionable (a
// transform, supplied by the derived class) and a MessageListener. It keeps
// a status word whose bits the derived classes give meaning to; reading the
// element's settings resets the status, and SerializeState writes and reads
// the status apart from the settings. Two flags, set in constructors and
// never changed afterwards, choose how the cast manager's element container
// runs the element: lateRender puts it in the group drawn by the second
// element pass, selfManaged in the group that is only kept for lookups by
// name because its own manager updates and draws it.
//
// Elements are created by class name through GameElementFactory; a class
// registers itself with one line in its own source file:
//
//     static GameElementFactory::Registrar<Lensflares> registerLensflares("Lensflares");
#pragma once

#include "Library/Core/Base/Factory.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Library/Core/Objects/MessageListener.h"

class GameElementBase : public Object, public IPositionable, public MessageListener
{
public:
    static constexpr int DefaultStatusFlags = 3;
    // Below the named message range; its text parameter, when it reads as a
    // number, sets the two default status bits.
    static constexpr int StatusMessageId = 257;

    // An empty "GameElement" group: the element has no settings of its own.
    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "GameElementBase"; }
    virtual void Render() = 0;
    virtual void Update(float dt) = 0;
    virtual void ResetStatus() { statusFlags = initialStatusFlags; }
    // A "GameElement" group holding "statusFlags".
    virtual void SerializeState(Serializer& serializer, const char* name);
    intptr_t OnMessage(int id, void* param) override;

    int GetStatusFlags() const { return statusFlags; }
    void SetStatusFlags(int flags) { statusFlags = flags; }
    int GetInitialStatusFlags() const { return initialStatusFlags; }
    bool IsLateRender() const { return lateRender; }
    bool IsSelfManaged() const { return selfManaged; }

protected:
    int initialStatusFlags = DefaultStatusFlags;
    int statusFlags = DefaultStatusFlags;
    bool lateRender = false;
    bool selfManaged = false;
};

using GameElementFactory = Factory<GameElementBase>;
