/*
 * Turns termination signals into one process-wide flag that is never lowered again.
 */
#include "app/QuitSignals.h"

namespace gelhold {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A handler can write this type in one piece, and volatile makes each poll read it afresh.
volatile std::sig_atomic_t g_received = 0;

void onSignal(int) { g_received = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool QuitSignals::received() { return g_received != 0; }

}  // namespace gelhold
