// The save's records to bytes. The save binding over every record is the
// costly part of the save to compile, so each direction has a file of its
// own, apart from the file's handling in 存档.cpp.

#include "model/存档.h"

#include "model/史莱姆.h"
#include "model/记录序列化.h"

namespace gelhold {

std::vector<std::uint8_t> 存档::编码(const 存档数据& data) { return 序列化(data); }

void 存档::编码(const 存档数据& data, const 字节去处& sink) {
    // Saves come one at a time, from the game's one thread. In pieces of a
    // megabyte, the memory of one is used again for the next, and a save
    // never holds all its bytes at once.
    static 序列化细节::直写器 writer;
    writer.写(data, 存档库名, sink, std::size_t{1} << 20);
}

}  // namespace gelhold
