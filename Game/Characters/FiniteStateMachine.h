// FiniteStateMachine<T>: the numbered-state machine that drives a
// character's behaviour (animals, customers, pedestrians, shopkeepers). Each
// state's behaviour lives in member functions of the owner: a per-frame
// update, the choice of the next state, and what happens on entering and on
// leaving.
//
// Contract:
// - The owner adds its states, changes to its first state, calls Update once
//   per frame and Stop before it deletes the machine; the destructor frees
//   the states silently, running no exit.
// - A callback runs only when it is set and its state's owner is not null.
// - Changing state always runs the old state's exit, even to the same state
//   or to an id that has no state; the latter answers false and leaves the
//   machine in NoState, where Update does nothing.
// - A change decided by a state's next-state choice takes effect at once:
//   the new state's enter runs in the same frame, its update in the next.
// - Removing the current state (also by adding a state under its id) moves
//   the machine to the lowest remaining id, or to NoState.
// - Main thread only.
#pragma once

#include <climits>
#include <map>
#include <memory>

template <class T> class FiniteStateMachine
{
public:
    static constexpr int NoState = INT_MIN;

    using UpdateCallback = void (T::*)(int state, float dt);
    using NextStateCallback = int (T::*)(int state);
    using EnterCallback = void (T::*)(int newState, int previousState);
    using ExitCallback = void (T::*)(int state, int nextState);

    struct StateRecord
    {
        T* owner = nullptr; // not owned
        UpdateCallback update = nullptr;
        NextStateCallback nextState = nullptr;
        EnterCallback enter = nullptr;
        ExitCallback exit = nullptr;
    };

    FiniteStateMachine() = default;
    virtual ~FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    void AddState(
        int id, T* owner, UpdateCallback update, NextStateCallback nextState, EnterCallback enter, ExitCallback exit)
    {
        auto record = std::make_unique<StateRecord>(StateRecord { owner, update, nextState, enter, exit });
        RemoveState(id);
        states[id] = std::move(record);
    }

    void RemoveState(int id)
    {
        auto found = states.find(id);
        if (found == states.end())
            return;
        // Kept alive until the change is made: the exit still runs on it.
        std::unique_ptr<StateRecord> removed = std::move(found->second);
        states.erase(found);
        if (removed.get() == currentRecord)
            ChangeState(LowestState());
    }

    bool ChangeState(int id)
    {
        RunExit(id);
        const int previous = currentState;
        currentState = NoState;
        currentRecord = nullptr;
        auto found = states.find(id);
        if (found == states.end())
            return false;
        currentState = id;
        currentRecord = found->second.get();
        if (CanRun(currentRecord->enter))
            (currentRecord->owner->*currentRecord->enter)(id, previous);
        return true;
    }

    void Update(float dt)
    {
        if (currentRecord == nullptr)
            return;
        if (CanRun(currentRecord->update))
            (currentRecord->owner->*currentRecord->update)(currentState, dt);
        if (currentRecord == nullptr)
            return;
        int next = currentState;
        if (CanRun(currentRecord->nextState))
            next = (currentRecord->owner->*currentRecord->nextState)(currentState);
        if (next != currentState)
            ChangeState(next);
    }

    bool Restart() { return ChangeState(LowestState()); }

    void Stop()
    {
        RunExit(NoState);
        currentRecord = nullptr;
        currentState = NoState;
    }

    int GetCurrentState() const { return currentState; }

private:
    // Whether a callback of the current record may run.
    template <class Callback> bool CanRun(Callback callback) const
    {
        return callback != nullptr && currentRecord->owner != nullptr;
    }

    void RunExit(int next)
    {
        if (currentRecord != nullptr && CanRun(currentRecord->exit))
            (currentRecord->owner->*currentRecord->exit)(currentState, next);
    }

    int LowestState() const { return states.empty() ? NoState : states.begin()->first; }

    std::map<int, std::unique_ptr<StateRecord>> states;
    int currentState = NoState;
    StateRecord* currentRecord = nullptr;
};
