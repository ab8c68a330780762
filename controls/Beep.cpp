/*
 * Makes the refusal sound through a replaceable function, or through Qt's own beep while none is
 * set.
 */
#include "controls/Beep.h"

#include <QApplication>

namespace controls {

namespace {

Beep::Player& player()
{
    // Created empty on first use and shared by play() and setPlayer().
    static Beep::Player p;
    return p;
}

} // namespace

void Beep::play()
{
    if (player())
        player()();
    else
        QApplication::beep();
}

Beep::Player Beep::setPlayer(Player p)
{
    Player previous = std::move(player());
    player() = std::move(p);
    return previous;
}

} // namespace controls
