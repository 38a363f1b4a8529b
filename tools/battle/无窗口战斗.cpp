/*
 * Switches process-wide state over to battles without a window, and on destruction stops the frame
 * loop and log keeping and deletes the temporary directory.
 */
#include "tools/battle/无窗口战斗.h"

#include <string>

#include <unistd.h>

#include "battle/战斗.h"
#include "battle/敌人回合.h"
#include "battle/玩家回合.h"
#include "framework/core/Log.h"
#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/storage/PersistentData.h"
#include "framework/ui/ComponentRegistry.h"

namespace gelhold {

// The process id keeps simulators running at the same time out of each other's directory.
无窗口战斗::无窗口战斗(const std::filesystem::path& 游戏数据目录)
    : 数据目录(std::filesystem::temp_directory_path() / ("gelhold-battles-" + std::to_string(::getpid()))) {
    ComponentRegistry& r = ComponentRegistry::instance();
    r.add<战斗>("战斗");
    r.add<玩家回合>("玩家回合");
    r.add<敌人回合>("敌人回合");
    PackagedResources::setRoot(游戏数据目录);
    std::filesystem::create_directories(数据目录);
    PersistentData::setRoot(数据目录);
    Log::keepLines(true);
}

无窗口战斗::~无窗口战斗() {
    Engine::instance().shutdown();
    Log::takeLines();
    Log::keepLines(false);
    // With an error code a failed removal is ignored, not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(数据目录, ignored);
}

}  // namespace gelhold
