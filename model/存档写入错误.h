#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gelhold {

// A save write the system refused. what() says what failed on which file
// and the system's words, for the log; 原因() says why in the player's
// words, short enough for a toast.
class 存档写入错误 : public std::runtime_error {
public:
    // From errno as the failed call left it.
    存档写入错误(const char* what, const std::filesystem::path& path, int error);

    const std::string& 原因() const { return 原因_; }

private:
    std::string 原因_;
};

}  // namespace gelhold
