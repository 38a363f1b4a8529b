#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace gelhold {

// The device's local clock. Headless runs and tests can fix it to a moment
// ("YYYY-MM-DD HH:MM:SS"), which then stays put until changed.
class DeviceClock {
public:
    static std::tm now();

    // Fixes the clock; throws std::invalid_argument for text of another shape.
    static void fix(std::string_view text);
    static void release();

    // "yyyy-MM-dd"
    static std::string date();
    // "yyyy-MM-dd hh:mm:ss" with the hour on the twelve-hour clock (01 to 12).
    static std::string saveTime();
};

}  // namespace gelhold
