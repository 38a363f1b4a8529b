/*
 * Supplies the current local time, or a fixed moment when one is stored. now() is the single place
 * that chooses between them, so date() and saveTime() follow a fixed clock too; fix() stores a
 * moment after checking it, and release() returns to the system clock.
 */
#include "framework/storage/DeviceClock.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

namespace gelhold {

namespace {
std::optional<std::tm>& fixed() {
    static std::optional<std::tm> moment;
    return moment;
}
// A day the calendar has (no 30 February) and a time of day, with the year,
// month and day as written; 60 seconds is a leap second.
bool isRealMoment(const std::tm& m) {
    using namespace std::chrono;
    // Runs on the numbers as typed; once fix() has shifted year and month to std::tm's counting,
    // this would test another date.
    const year_month_day day{year{m.tm_year}, month(static_cast<unsigned>(m.tm_mon)), std::chrono::day(static_cast<unsigned>(m.tm_mday))};
    return day.ok() && m.tm_hour >= 0 && m.tm_hour <= 23 && m.tm_min >= 0 && m.tm_min <= 59 && m.tm_sec >= 0 &&
           m.tm_sec <= 60;
}

}  // namespace

std::tm DeviceClock::now() {
    if (fixed()) return *fixed();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void DeviceClock::fix(std::string_view text) {
    std::tm m{};
    int consumed = 0;
    const std::string s(text);
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &m.tm_year, &m.tm_mon, &m.tm_mday, &m.tm_hour,
                              &m.tm_min, &m.tm_sec, &consumed);
    // %n counts the characters read, so trailing text makes consumed fall short of the size.
    if (n != 6 || static_cast<std::size_t>(consumed) != s.size() || !isRealMoment(m))
        throw std::invalid_argument(fmt::format("时间“{}”应为 YYYY-MM-DD HH:MM:SS", text));
    m.tm_year -= 1900;
    m.tm_mon -= 1;
    // The text does not tell whether daylight saving applies; -1 is std::tm's mark for that.
    m.tm_isdst = -1;
    fixed() = m;
}

void DeviceClock::release() { fixed().reset(); }

std::string DeviceClock::date() {
    const std::tm m = now();
    return fmt::format("{:04}-{:02}-{:02}", m.tm_year + 1900, m.tm_mon + 1, m.tm_mday);
}

std::string DeviceClock::saveTime() {
    const std::tm m = now();
    // Hours 0 and 12 both give 12; 13 gives 1.
    const int hour12 = m.tm_hour % 12 == 0 ? 12 : m.tm_hour % 12;
    return fmt::format("{} {:02}:{:02}:{:02}", date(), hour12, m.tm_min, m.tm_sec);
}

}  // namespace gelhold
