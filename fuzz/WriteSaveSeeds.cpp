// Writes real save files, made from the shipped tables, as the save fuzzer's
// starting corpus: a fresh save, one with a slot played for a while, one with
// three slots.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "framework/storage/PackagedResources.h"
#include "framework/core/Random.h"
#include "model/存档.h"
#include "model/资源.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: save_fuzz_seeds DATA_DIR CORPUS_DIR\n";
        return 2;
    }
    using namespace gelhold;
    PackagedResources::setRoot(argv[1]);
    engineRandom().seed(1);
    资源& r = 资源::单例();
    r.读取数据表();
    r.存档数据 = std::make_unique<存档数据>();
    r.存档数据->当前存档索引 = 0;
    const std::filesystem::path corpus = argv[2];
    std::filesystem::create_directories(corpus);
    auto write = [&](const char* name) {
        const auto bytes = 存档::编码(*r.存档数据);
        std::ofstream(corpus / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    };
    write("fresh.sav");
    for (int day = 0; day < 40; ++day) r.玩家().增加一天();
    r.玩家().迁徙(r.玩家().所在地形->索引);
    write("played.sav");
    r.存档数据->更新存档数量();
    r.存档数据->更新存档数量();
    write("three-slots.sav");
    return 0;
}
