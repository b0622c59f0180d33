/*
 * Answers game code's questions about input by passing them to the registered mappers, and hands
 * the frame time to the mappers and then to the listeners. Both lists hold plain pointers that are
 * never deleted here, so an object has to be unregistered before it is destroyed. Values that a
 * mapper times, such as double clicks, are only as fresh as the last Update.
 */
#include "Library/Input/InputController.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Input/InputListener.h"
#include "Library/Input/InputMapper.h"

#include <algorithm>

namespace {

// Removes item from list; false when it was not there.
template <class T> bool RemoveFrom(std::vector<T*>& list, T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    // Erasing keeps the order of the rest, on which GetValue depends. Only the first match goes,
    // so a mapper registered twice stays in once.
    list.erase(found);
    return true;
}

} // namespace

InputController::InputController()
{
    listeners.reserve(5);
    mappers.reserve(5);
}

void InputController::Exit()
{
    listeners.clear();
    mappers.clear();
}

void InputController::RegisterInputMapper(InputMapper* mapper)
{
    mappers.push_back(mapper);
}

void InputController::UnregisterInputMapper(InputMapper* mapper)
{
    if (!RemoveFrom(mappers, mapper))
        Debug::Warning("InputController::UnregisterInputMapper: could not find Mapper");
}

void InputController::RegisterInputListener(InputListener* listener)
{
    listeners.push_back(listener);
}

void InputController::UnregisterInputListener(InputListener* listener)
{
    if (!RemoveFrom(listeners, listener))
        Debug::Warning("InputController::UnregisterInputListener: could not find listener");
}

void InputController::Update(float dt)
{
    // This runs even while the controller is disabled, so the mappers' timers go on. Registering
    // or unregistering from inside an Update would invalidate these iterators.
    for (auto mapper = mappers.rbegin(); mapper != mappers.rend(); ++mapper)
        (*mapper)->Update(dt);
    for (auto listener = listeners.rbegin(); listener != listeners.rend(); ++listener) {
        if (!(*listener)->Update(dt))
            break;
    }
}

float InputController::GetValue(int action, int argument)
{
    if (!enabled)
        return 0.0f;
    for (InputMapper* mapper : mappers) {
        const float value = mapper->GetValue(action, argument);
        // NoMapping is a whole number that a float holds exactly, so the plain comparison is
        // reliable.
        if (value != InputMapper::NoMapping)
            return value;
    }
    Debug::Warning("InputController: have no mapping for %d\n", action);
    return 0.0f;
}

int InputController::GetHeldKey()
{
    if (!enabled)
        return 0;
    for (auto mapper = mappers.rbegin(); mapper != mappers.rend(); ++mapper) {
        if (const int key = (*mapper)->GetHeldKey(); key != 0)
            return key;
    }
    return 0;
}

bool InputController::HasAnyInput()
{
    if (!enabled)
        return false;
    return std::any_of(mappers.rbegin(), mappers.rend(), [](InputMapper* mapper) { return mapper->HasAnyInput(); });
}

void InputController::ResetMappers()
{
    for (auto mapper = mappers.rbegin(); mapper != mappers.rend(); ++mapper)
        (*mapper)->Reset();
}

bool InputController::StartMapping(const char* name)
{
    // The first mapper that knows the name ends the search. StopMapping walks in the same order,
    // so both reach the same mapper while the registrations stay unchanged.
    for (auto mapper = mappers.rbegin(); mapper != mappers.rend(); ++mapper) {
        if ((*mapper)->StartMapping(name))
            return true;
    }
    Debug::Warning("InputController: could not start mapping for %s\n", name);
    return false;
}

bool InputController::StopMapping(const char* name)
{
    for (auto mapper = mappers.rbegin(); mapper != mappers.rend(); ++mapper) {
        if ((*mapper)->StopMapping(name))
            return true;
    }
    Debug::Warning("InputController: could not stop mapping for %s\n", name);
    return false;
}
