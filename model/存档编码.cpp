// The save's records to bytes. The save binding over every record is the
// costly part of the save to compile, so each direction has a file of its
// own, apart from the file's handling in 存档.cpp.

#include "model/存档.h"

#include "model/史莱姆.h"
#include "model/记录序列化.h"

namespace gelhold {

std::vector<std::uint8_t> 存档::编码(const 存档数据& data) { return 序列化(data); }

}  // namespace gelhold
