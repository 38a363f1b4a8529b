/*
 * Gives each test its own save directory on disk and sends the rules' messages to a recorder, then
 * takes both away.
 */
#include "存档测试.h"

#include <unistd.h>

#include "framework/storage/PersistentData.h"
#include "model/存档数据.h"
#include "model/资源.h"

namespace gelhold {

void 存档测试::SetUp() {
    规则测试::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    数据目录 = std::filesystem::temp_directory_path() /
               (std::string("gelhold-test-") + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(数据目录);
    std::filesystem::create_directories(数据目录);
    PersistentData::setRoot(数据目录);
    资源::单例().存档数据 = std::make_unique<存档数据>();
    资源::单例().存档数据->当前存档索引 = 0;
    设置提示接收者(&提示);
}

void 存档测试::TearDown() {
    // The recorder is a member and dies with the fixture, so the pointer to it must be cleared.
    设置提示接收者(nullptr);
    std::filesystem::remove_all(数据目录);
}

}  // namespace gelhold
