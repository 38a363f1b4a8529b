#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "model/存档数据.h"

namespace gelhold {

namespace nrbf {
class Schema;
}

// The save file "vopra/存档.txt" under the persistent data directory: every
// slot in one MS-NRBF object graph rooted at 存档数据.
class 存档 {
public:
    static std::filesystem::path 文件();
    // The previous save, kept beside the file when a new one replaces it.
    static std::filesystem::path 备份文件();

    // The save data in the file, or a new one (nothing written) when there is
    // no file. Throws std::runtime_error naming the file and the problem when
    // the file cannot be read; the file is left as it is. Read once at
    // start-up, so it first removes the temporary files of writes that were
    // killed half way.
    static std::unique_ptr<存档数据> 读取存档();
    // A save file's bytes, handed to use while they last; a file over the
    // size limit is refused before any of it is read. Throws
    // std::runtime_error "无法读取存档 <path>：…" for a file that cannot be
    // read and for what use throws.
    using 字节用途 = std::function<void(std::span<const std::uint8_t>)>;
    static void 读取文件(const std::filesystem::path& path, const 字节用途& use);

    // A write over the file-size limit must fail like any other (EFBIG)
    // instead of ending the game by SIGXFSZ: ignores that signal process-wide.
    // The first thing a game does, as its first files (preferences, the
    // sound server's shared memory) are written before any save.
    static void 准备写入();

    // Whether a save stamps the slot in use with the time. A slot unlocked by
    // video on the slot list is saved while no slot is played, though the
    // slot last opened, which a restart keeps in use, is there to stamp.
    enum class 盖时间 : bool { 否, 是 };
    // Stamps the slot in use, if any and if asked, with the time and writes
    // all of 资源's save data. The file is replaced atomically: a failed
    // write leaves the last good save and its backup in place, removes its
    // temporary file and throws.
    static void 存储存档(盖时间 stamp = 盖时间::是);
    // The same for the screens' save points: a failure is shown to the player
    // (the last good save stays) instead of ending the action.
    static bool 尝试存储(盖时间 stamp = 盖时间::是);
    // How many of those have failed in this process: a game that closes
    // counts before and after its screens' last saves, which no one sees.
    static int 失败次数();
    // Writes data as the save file, as it stands, safely as 安全写入 does;
    // the file takes each piece of the bytes as soon as it is made.
    static void 存储(const 存档数据& data);

    // The checks a save data must pass besides its format: slot count and
    // slot in use agree with the slots, every slot's terrains are its own.
    static void 检查(const 存档数据& data);

    // The classes a save file may hold: what a reader of the file accepts.
    static const nrbf::Schema& 架构();
    static std::vector<std::uint8_t> 编码(const 存档数据& data);
    using 字节去处 = std::function<void(std::span<const std::uint8_t>)>;
    // The same bytes handed to sink piece by piece as they are made, in
    // memory kept from one call to the next, as are the writer's tables: the
    // path of the game's saves.
    static void 编码(const 存档数据& data, const 字节去处& sink);
    static std::unique_ptr<存档数据> 解码(std::span<const std::uint8_t> bytes);

    // Writes bytes to path through a temporary file in the same directory
    // ("<path>.<pid>.tmp"), flushed to disk before it replaces the old file,
    // which becomes the backup.
    static void 安全写入(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace gelhold
