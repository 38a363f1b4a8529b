#pragma once

#include <stdexcept>

namespace gelhold {

// A save file that is well formed but does not describe records the game can use.
class 存档内容错误 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gelhold
