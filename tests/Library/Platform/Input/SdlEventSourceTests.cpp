/*
 * Pushes raw SDL events into SDL's queue and checks the input events that polling gives back. One
 * SDL event can turn into none, one or several: a key without a code vanishes, a control key adds
 * a character, and text splits into bytes. Some results depend on earlier events, such as the
 * mouse buttons held and the paint owed after focus returns. Drain polls until nothing is left, so
 * a test can compare the complete sequence.
 */
#include "Library/Platform/Input/SdlEventSource.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/Platform/System/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// SDL's event queue without any window: events are pushed as the system
// would deliver them and read back translated. Named after the class under
// test, written ::SdlEventSource in this file.
class SdlEventSource : public testing::Test
{
protected:
    // SDL counts the starts of a subsystem, so this one is paired with the quit in the destructor.
    SdlEventSource() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~SdlEventSource() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL_PushEvent copies the event, so the address of a local is enough.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }

    static void PushKey(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event {};
        event.type = type;
        event.key.keysym.sym = key;
        Push(event);
    }

    static void PushWindow(Uint8 what)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }

    std::vector<InputEvent> Drain()
    {
        std::vector<InputEvent> events;
        InputEvent event;
        while (source.Poll(event))
            events.push_back(event);
        return events;
    }

    ::SdlEventSource source { nullptr };
};

TEST_F(SdlEventSource, KeysBecomeVirtualKeysAndControlKeysAlsoTypeTheirCharacter)
{
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYUP, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_MUTE); // no code: dropped
    const std::vector<InputEvent> events = Drain();
    // Backspace gives a key down and a character, the A key up gives one event, and mute gives
    // none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::KeyDown);
    EXPECT_EQ(events[0].key, VirtualKey::Backspace);
    EXPECT_EQ(events[1].type, InputEventType::Character);
    EXPECT_EQ(events[1].character, 0x08);
    EXPECT_EQ(events[2].type, InputEventType::KeyUp);
    EXPECT_EQ(events[2].key, 'A');
}

TEST_F(SdlEventSource, TypedTextGivesOneCharacterPerCodePageByte)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    // Two bytes of u umlaut and three of the euro sign, which become one code page byte each.
    std::strcpy(event.text.text, "\xC3\xBC\xE2\x82\xAC");
    Push(event);
    const std::vector<InputEvent> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].character, 0xFC);
    EXPECT_EQ(events[1].character, 0x80);
}

TEST_F(SdlEventSource, MouseButtonsAccumulateAndTheWheelCountsIn120ths)
{
    SDL_Event down {};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 12;
    down.button.y = 34;
    Push(down);
    down.button.button = SDL_BUTTON_LEFT;
    Push(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_RIGHT;
    Push(up);
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1.5f;
    Push(wheel);

    const std::vector<InputEvent> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    // Right has the value 2 and left 1, so the held buttons go from 2 to 3 and, once right is
    // released, to 1.
    EXPECT_EQ(events[0].buttons & 0x13, 2);
    EXPECT_EQ(events[1].buttons & 0x13, 3);
    EXPECT_EQ(events[2].buttons & 0x13, 1);
    EXPECT_EQ(events[2].x, 12);
    EXPECT_EQ(events[2].y, 34);
    EXPECT_EQ(events[3].type, InputEventType::MouseWheel);
    // -1.5 notches times 120.
    EXPECT_EQ(events[3].wheel, -180);
}

TEST_F(SdlEventSource, RegainingFocusIsFollowedByAPaintOnceNothingElseWaits)
{
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushKey(SDL_KEYDOWN, SDLK_x);
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    const std::vector<InputEvent> events = Drain();
    std::vector<InputEventType> types;
    for (const InputEvent& event : events)
        types.push_back(event.type);
    // The focus event gives two events at once, while its paint comes last, after the key and the
    // close queued behind it.
    EXPECT_EQ(types,
        (std::vector<InputEventType> { InputEventType::Activated, InputEventType::FocusGained, InputEventType::KeyDown,
            InputEventType::Close, InputEventType::Paint }));
}

TEST_F(SdlEventSource, AQuitRequestArrivesAsTheWindowsClose)
{
    RequestQuit();
    const std::vector<InputEvent> events = Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().type, InputEventType::Close);
    // Read after draining: taking the close event does not reset the request.
    EXPECT_TRUE(Platform::IsQuitRequested());
}

} // namespace
