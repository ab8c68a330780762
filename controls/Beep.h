#pragma once

#include <functional>

namespace controls {

// The system sound a refused key makes. Tests replace the player to count
// beeps instead of hearing them.
class Beep
{
public:
    using Player = std::function<void()>;

    static void play();
    // An empty player restores the system sound. Returns the previous one.
    static Player setPlayer(Player player);
};

} // namespace controls
