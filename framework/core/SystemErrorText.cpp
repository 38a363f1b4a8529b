/*
 * Turns an errno value into a short Chinese explanation through one switch, where related codes
 * share a text.
 */
#include "framework/core/SystemErrorText.h"

#include <cerrno>

#include <fmt/format.h>

namespace gelhold {

std::string systemErrorText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EFBIG: return "文件超过了系统允许的大小";
        case EROFS: return "所在的磁盘只能读取";
        case EACCES:
        case EPERM: return "没有权限";
        case ENOENT: return "文件或目录不存在";
        case ENOTDIR: return "路径中有一项不是目录";
        case EISDIR: return "这是一个目录，不是文件";
        case ENAMETOOLONG: return "路径太长";
        case EMFILE:
        case ENFILE: return "同时打开的文件太多";
        case ENOMEM: return "内存不足";
        case EIO: return "磁盘读写出错";
        // Unlisted values, 0 included, keep their number in the text: 0 gives 系统错误（错误号 0）.
        default: return fmt::format("系统错误（错误号 {}）", error);
    }
}

}  // namespace gelhold
