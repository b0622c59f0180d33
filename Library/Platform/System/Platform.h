// The engine's few direct services of the operating system: raw memory, the
// high-resolution counter, the modal message box and the quit request.
//
// Everything here is plain POSIX or SDL2 and is the only place (with
// SystemFile) where the engine touches them. The message box goes through a
// replaceable hook so that tests and headless runs never block on a dialog.
#pragma once

#include <cstdint>
#include <string>

// Copies n bytes; the ranges may overlap. Returns n. With n = 0 either
// pointer may be null (an empty buffer's data), and nothing is touched.
unsigned MemoryCopy(void* destination, const void* source, unsigned n);

// Sets n bytes to the low byte of value. Returns that byte repeated in all
// four bytes of an int. With n = 0 the destination may be null.
int MemoryFill(void* destination, int value, unsigned n);

// Asks the application to close its main window; the frame loop sees it on
// its next event poll, exactly as if the player had closed the window.
void RequestQuit();

namespace Platform {

// General-purpose allocation, for tools that must stay outside the engine's
// own heaps (the memory tracker).
void* Allocate(unsigned n);
void Free(void* p);

// The monotonic high-resolution counter and its ticks per second. The counter
// is the same on every processor, so readings need no pinning to one.
int64_t ReadCounter();
int64_t CounterFrequency();

// Whether RequestQuit was called since start-up.
bool IsQuitRequested();

// Once at start-up: SIGINT and SIGTERM then ask the game to end (SDL's own
// handlers stay out), which the frame loop sees on its next pass and answers
// with a clean shut-down. A modal box open at that moment closes at once: on
// this platform the box is a process of its own, forked from the game's
// main thread, and it is ended, so the main thread gets back to the loop.
// Installing starts over: no signal has been seen.
void InstallTerminationHandlers();
// The signal that asked the game to end, 0 while none has.
int GetTerminationSignal();

// Once at start-up: a write past the process's file-size limit then fails
// with its error, like any other failed write, so a save reports it, where
// the signal the system sends for it (SIGXFSZ) would end the game without a
// word.
void IgnoreFileSizeLimitSignal();

// The operating system's name and its version, as far as the system gives
// them (0 for parts it does not).
struct SystemVersion
{
    const char* name = "";
    int major = 0;
    int minor = 0;
    int build = 0;
};
SystemVersion GetSystemVersion();

// Shows text in a modal box with an OK button and returns the box's answer
// (1 for OK). By default an SDL box titled after the game; in a headless run
// (SDL_VIDEODRIVER "offscreen" or "dummy", as tests run) or with no display
// no box opens and the call returns at once, and so it does once the game
// has been asked to end by a signal.
using MessageBoxHook = int (*)(const char* text);
int ShowMessageBox(const char* text);

// The player's own folder for the application's files, created when
// missing: $XDG_DATA_HOME/<organisation>/<application>/ (by default below
// ~/.local/share), with a trailing "/". Empty when there is none.
std::string GetUserDataFolder(const char* organisation, const char* application);

// The player's own folder for the application's settings, created when
// missing: $XDG_CONFIG_HOME/<application>/ (by default below ~/.config),
// with a trailing "/". Empty when there is none: no absolute
// $XDG_CONFIG_HOME and no $HOME, or a folder that cannot be made.
std::string GetUserConfigFolder(const char* application);

// Installs the function that shows message boxes and returns the previous
// one; null restores the default.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace Platform
