#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gelhold {

// What the driver needs of the running game.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // One frame of 1/60 s, with no input.
    virtual void runFrame() = 0;
    // Draws the current frame and writes it as PNG; throws on failure.
    virtual void screenshot(const std::string& file) = 0;
    virtual bool quitRequested() const = 0;
};

// The automation driver: one command a line, one JSON object a line back,
// {"ok":true,…} or {"ok":false,"error":"…"}; a failed command does not stop
// the script. Time moves only when a command moves it.
class HeadlessDriver {
public:
    explicit HeadlessDriver(FrameHost& host) : host_(host) {}

    // Runs commands until "quit" or the end of input; returns the exit code.
    int run(std::istream& in, std::ostream& out);

    // One command line; the answer without "ok" on success. Throws
    // std::runtime_error for a command that fails, a line that is not UTF-8
    // among them.
    nlohmann::ordered_json execute(const std::string& line);

private:
    FrameHost& host_;
    bool finished_ = false;
};

}  // namespace gelhold
