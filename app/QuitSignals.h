#pragma once

#include <csignal>

namespace gelhold {

// SIGTERM, SIGINT and SIGHUP ask the game to close the way closing its window
// does, so the colony is kept. The handler only raises a flag that the frame
// loop and the driver look at; it is installed without SA_RESTART, so a
// driver blocked reading its commands wakes up. The previous handlers come
// back when this goes.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool received();

private:
    struct sigaction previous_[3];
};

}  // namespace gelhold
