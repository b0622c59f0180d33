// A list of delegates fired together, in the order they were added.
//
// The same target may be added twice and is then called twice. Firing may
// change the list: a delegate added by a callee is called in the same firing,
// and one removed (or cleared) is not called any more, yet stays alive until
// the firing ends, so the running callee is never destroyed under itself.
#pragma once

#include "Library/Core/Base/Delegate.h"

#include <algorithm>
#include <vector>

template <class... Args> class Event
{
public:
    using Handler = Delegate<void, Args...>;

    virtual ~Event() = default;

    void Add(const Handler& handler) { entries.push_back(Entry { handler, false }); }

    // Removes the first entry equal to handler; false when there is none.
    bool Remove(const Handler& handler)
    {
        for (Entry& entry : entries) {
            if (!entry.removed && entry.handler == handler) {
                entry.removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        for (Entry& entry : entries)
            entry.removed = true;
        Compact();
    }

    int Count() const
    {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; }));
    }

    void Fire(Args... arguments)
    {
        ++firing;
        // The size is read again on every step so that additions are called.
        for (size_t i = 0; i < entries.size(); ++i) {
            // A callee that adds may move this entry; the move hands the
            // running target over, so it stays alive until the call returns.
            if (!entries[i].removed)
                entries[i].handler(arguments...);
        }
        --firing;
        Compact();
    }

private:
    struct Entry
    {
        Handler handler;
        bool removed;
    };

    void Compact()
    {
        if (firing == 0)
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries;
    int firing = 0;
};
