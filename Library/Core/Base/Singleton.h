// One instance per manager class, created on first use.
//
// A class T becomes a singleton by deriving from Singleton<T> (and befriending
// it when its constructor is not public). The instance lives in static
// storage, never on the general heap. It is destroyed once at program end,
// in the reverse order of creation, so that a manager that used another while
// it was built can still use it while it is torn down; its own shut-down
// operation, called earlier in the main program's fixed order, releases what
// it holds. After destruction the pointer is clear, and a late Instance()
// (a log line from an exit-time destructor) builds a fresh instance that is
// destroyed in its turn.
#pragma once

#include <cstdlib>
#include <new>

template <class T> class Singleton
{
public:
    static T* Instance()
    {
        if (instance == nullptr)
            Create();
        return instance;
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;

private:
    static void Create()
    {
        alignas(T) static unsigned char storage[sizeof(T)];
        // A throwing constructor leaves the pointer clear; the next call tries
        // again.
        instance = ::new (static_cast<void*>(storage)) T();
        std::atexit(Destroy);
    }

    static void Destroy()
    {
        T* dying = instance;
        instance = nullptr;
        dying->~T();
    }

    static inline T* instance = nullptr;
};
