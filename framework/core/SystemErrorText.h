#pragma once

#include <string>

namespace gelhold {

// Why a file could not be read or written, in the player's words, for an
// errno value: the failures a player can do something about are named in
// Chinese, any other one generically with its number. The system's own
// (English) words belong in the log.
std::string systemErrorText(int error);

}  // namespace gelhold
