/*
 * Walks the action objects of a cast in order, one current at a time, and tells when the list has
 * run out or started over.
 */
#include "Game/FrontEnd/IntroSequence.h"

#include "Game/FrontEnd/IntroAction.h"
#include "Library/Core/Objects/CastManager.h"

IntroSequence::IntroSequence()
    : cast(CastManager::Instance()->GetCast("IntroAnimation"))
{
    current = FindAction(index);
    finished = current == nullptr;
}

IntroAction* IntroSequence::FindAction(int& at) const
{
    const int count = GetCount();
    for (; at < count; ++at) {
        if (auto* action = dynamic_cast<IntroAction*>(cast->GetMemberAt(at).object))
            return action;
    }
    at = count;
    return nullptr;
}

bool IntroSequence::Next(bool loop)
{
    // Steps off the current action first, since FindAction also accepts the object at its starting
    // index.
    ++index;
    current = FindAction(index);
    if (current != nullptr)
        return true;
    if (loop) {
        index = 0;
        current = FindAction(index);
        startedOverThisFrame = true;
    }
    // Without a single action there is nothing to loop over.
    finished = current == nullptr;
    return !finished;
}

// Needs a current action: once the sequence is finished, current is null, and the getters
// dereference it unchecked.
int IntroSequence::GetCommand() const
{
    return current->GetCommand();
}

String& IntroSequence::GetParameter() const
{
    return current->GetParameter();
}

float IntroSequence::GetDelay() const
{
    return current->GetDelay();
}

int IntroSequence::GetCount() const
{
    return cast != nullptr ? cast->GetMemberCount() : 0;
}
