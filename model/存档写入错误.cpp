#include "model/存档写入错误.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace gelhold {

namespace {

// The failures a player can do something about, in words; the rest as the system says them.
std::string 原因文字(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EFBIG: return "文件超过了系统允许的大小";
        case EROFS: return "存档所在的磁盘只能读取";
        case EACCES:
        case EPERM: return "没有写入存档目录的权限";
        case EIO: return "磁盘读写出错";
        default: return std::strerror(error);
    }
}

}  // namespace

存档写入错误::存档写入错误(const char* what, const std::filesystem::path& path, int error)
    : std::runtime_error(fmt::format("{} {}：{}", what, path.string(), std::strerror(error))), 原因_(原因文字(error)) {}

}  // namespace gelhold
