#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gelhold {

// The game's own diagnostic lines: how a battle ended ("玩家获胜",
// "玩家失败"), a fallen slime leaving the team ("离队一个史莱姆"), the
// rewarded-video glue's "调试输出：…", a sprite or a sound that cannot be
// read. Every one of them goes through here, and none is written to a file.
// They go to standard error, each after "gelhold: ", unless they are being
// kept: the headless driver keeps them and hands them out on request.
//
// Errors that stop the process (a table or save that cannot be read, a bad
// command line) are not diagnostics: they are the process's own answer and
// are reported where it ends.
class Log {
public:
    // One line; any thread may write.
    static void write(std::string_view line);

    // From now on lines are kept instead of printed (true), or printed again
    // (false). Lines still kept when keeping stops are printed then: none is lost.
    static void keepLines(bool keep);

    // The lines kept since the last call, oldest first.
    static std::vector<std::string> takeLines();
};

}  // namespace gelhold
