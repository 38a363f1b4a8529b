/*
 * Turns one errno value into two texts: strerror's words for the log, systemErrorText's for the
 * player's toast.
 */
#include "model/存档写入错误.h"

#include <cstring>

#include <fmt/format.h>

#include "framework/core/SystemErrorText.h"

namespace gelhold {

存档写入错误::存档写入错误(const char* what, const std::filesystem::path& path, int error)
    : std::runtime_error(fmt::format("{} {}：{}", what, path.string(), std::strerror(error))),
      原因_(systemErrorText(error)) {}

}  // namespace gelhold
