#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gelhold::nrbf {

// A byte stream that is not an object graph we accept. The message names the
// byte offset where the problem was found and what was wrong there, in the
// game's language, because it ends up in front of the player.
class FormatError : public std::runtime_error {
public:
    FormatError(std::size_t offset, std::string_view problem);

    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace gelhold::nrbf
