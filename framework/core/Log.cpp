/*
 * Sends each diagnostic line to standard error or into a buffer, depending on one flag; a single
 * mutex covers the flag, the buffer and the printing.
 */
#include "framework/core/Log.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace gelhold {

namespace {

std::mutex g_guard;
bool g_keeping = false;
std::vector<std::string> g_kept;

// One write a line, so that lines of two threads never interleave.
void print(std::string_view line) {
    std::string text = "gelhold: ";
    text.append(line);
    text.push_back('\n');
    std::cerr << text << std::flush;
}

}  // namespace

void Log::write(std::string_view line) {
    std::lock_guard lock(g_guard);
    if (g_keeping)
        g_kept.emplace_back(line);
    else
        print(line);
}

void Log::keepLines(bool keep) {
    std::lock_guard lock(g_guard);
    g_keeping = keep;
    if (keep) return;
    // Printed under the same lock, so kept lines come out before any line written afterwards.
    for (const std::string& line : g_kept) print(line);
    g_kept.clear();
}

std::vector<std::string> Log::takeLines() {
    std::lock_guard lock(g_guard);
    // Empties the buffer but leaves keeping switched as it was.
    return std::exchange(g_kept, {});
}

}  // namespace gelhold
