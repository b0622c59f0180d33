// Counts a default-pool resource as alive for as long as the ticket lives.
// The device refuses Reset while any such resource exists, as the renderer's
// original platform did, so a render target the game forgot to free before a
// reset is caught in tests rather than on a player's machine.
#pragma once

#include <utility>

namespace Gfx {

class DefaultPoolTicket
{
public:
    DefaultPoolTicket() = default;
    explicit DefaultPoolTicket(int* liveCount)
        : liveCount(liveCount)
    {
        if (liveCount) {
            ++*liveCount;
        }
    }
    DefaultPoolTicket(DefaultPoolTicket&& other) noexcept
        : liveCount(std::exchange(other.liveCount, nullptr))
    {
    }
    DefaultPoolTicket(const DefaultPoolTicket&) = delete;
    DefaultPoolTicket& operator=(const DefaultPoolTicket&) = delete;
    DefaultPoolTicket& operator=(DefaultPoolTicket&&) = delete;
    ~DefaultPoolTicket()
    {
        if (liveCount) {
            --*liveCount;
        }
    }

private:
    int* liveCount = nullptr;
};

} // namespace Gfx
