// How long writing and reading a full save takes: five slots of a thousand
// slimes each, the largest file the game is meant to produce. Each figure
// runs beside what the same bytes cost the disk alone (a plain write, fsync
// and rename; a plain read), so the two can be compared within one run; the
// read also beside the same records copied in memory, the least any reader
// could cost, and the reader's checks alone. The run ends with each
// figure's median as a multiple of its baseline's. `bench_save
// --write-save=DIR` only writes the sample save into the data directory DIR.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/storage/PackagedResources.h"
#include "framework/storage/PersistentData.h"
#include "framework/core/Random.h"
#include "framework/nrbf/Reader.h"
#include "model/史莱姆.h"
#include "model/天赋生成规则.h"
#include "model/存档.h"
#include "model/技能.h"
#include "model/资源.h"

#include <fmt/format.h>

namespace gelhold {
namespace {

constexpr int kSlots = 5;
constexpr int kSlimesPerSlot = 1000;

// A slime unlike its neighbours: mixed or uniform talents, different levels
// and experience, some differentiated into a warrior or a mother, a few in
// the middle of a battle.
std::shared_ptr<史莱姆> 样本史莱姆(int slot, int n) {
    const auto& rules = 资源::单例().天赋生成规则字典;
    const int talentCount = static_cast<int>(rules.size());
    std::shared_ptr<史莱姆> slime;
    if (n % 3 == 0) {
        slime = std::make_shared<史莱姆>((n + slot) % talentCount, 1 + n % 60);
    } else {
        std::vector<int> talents;
        for (int t = 0; t < 10; ++t) {
            const auto rule = static_cast<std::size_t>((n * 7 + t * 3 + slot) % talentCount);
            talents.push_back(rules.entryAt(rule).first);
        }
        slime = std::make_shared<史莱姆>(talents);
        slime->经验(n % 500);
    }
    slime->寿命(n % 40);
    slime->新获得 = n % 5 == 0;
    slime->x = n % 17;
    slime->y = n % 11;
    if (n % 50 == 7) {
        const auto& forms = 资源::单例().技能字典.at(0);
        slime->形态技能 = forms.at(1 + n % 2);
        slime->分化();
    }
    if (n % 97 == 3) {
        slime->临时状态.emplace();
        slime->临时状态->insert("攻击", n % 13);
        slime->临时状态->insert("防御", -(n % 7));
    }
    return slime;
}

std::unique_ptr<存档数据> 样本存档() {
    engineRandom().seed(20261222);
    auto data = std::make_unique<存档数据>();
    data->存档数量 = kSlots;
    data->填充存档数组();
    data->当前存档索引 = 2;
    for (int slot = 0; slot < kSlots; ++slot) {
        玩家& p = *data->存档数组[static_cast<std::size_t>(slot)];
        p.精华 = 1000 * (slot + 1);
        p.游戏时间 = 30 + slot;
        p.存档时间 = "2024-03-02 02:05:09";
        p.队伍.clear();
        p.队伍.reserve(kSlimesPerSlot);
        for (int n = 0; n < kSlimesPerSlot; ++n) p.队伍.push_back(样本史莱姆(slot, n));
        p.一次性礼包码.insert("新手", true);
        p.每日礼包码.insert("每日", "2024-03-01");
    }
    return data;
}

// Where the figures below write their saves, removed at the end of the run.
const std::filesystem::path& 数据目录() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("gelhold-save-bench-{}", ::getpid());
    return dir;
}

// The tables the game ships with, read once for the whole run.
const 存档数据& 存档样本() {
    static const std::unique_ptr<存档数据> data = [] {
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        PersistentData::setRoot(数据目录());
        资源::单例().读取数据表();
        return 样本存档();
    }();
    return *data;
}

// The sample save written into a data directory, for the start-up figure
// with the largest colony (bench/startup.sh).
int 写入样本(const std::filesystem::path& dataDir) {
    const 存档数据& data = 存档样本();
    PersistentData::setRoot(dataDir);
    存档::存储(data);
    return 0;
}

void BM_SaveEncode(benchmark::State& state) {
    const 存档数据& data = 存档样本();
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = 存档::编码(data);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
        // Letting go of the bytes is not part of encoding.
        state.PauseTiming();
        bytes = {};
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

void BM_SaveDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = 存档::编码(存档样本());
    for (auto _ : state) {
        std::unique_ptr<存档数据> loaded = 存档::解码(bytes);
        benchmark::DoNotOptimize(loaded.get());
        // Nor is freeing the records part of decoding.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// The reader's checks of the bytes alone, without a record filled: every
// record, id, reference, length and string of the file looked at once and
// indexed. With the copy below, the two halves of a read, each against the
// raw read.
void BM_SaveCheck(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = 存档::编码(存档样本());
    for (auto _ : state) {
        nrbf::RecordIndex index = nrbf::indexRecords(bytes, 存档::架构());
        benchmark::DoNotOptimize(index.objectCount());
        state.PauseTiming();
        index = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// The bytes of the sample save as the game writes them, and the file the
// figures below write and read.
const std::vector<std::uint8_t>& 存档字节() {
    static const std::vector<std::uint8_t> bytes = 存档::编码(存档样本());
    return bytes;
}

void 检查(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(fmt::format("{} {}", what, 存档::文件().string()));
}

// The baseline of a save: the same bytes written, flushed and renamed into place.
void BM_RawWrite(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = 存档字节();
    const std::filesystem::path file = 存档::文件();
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".raw";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        检查(fd >= 0, "无法创建");
        检查(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "无法写入");
        检查(::fsync(fd) == 0, "无法写入");
        ::close(fd);
        检查(::rename(temporary.c_str(), file.c_str()) == 0, "无法替换");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// Saving as the game does: encoding and the safe write with its backup.
void BM_SaveWrite(benchmark::State& state) {
    const 存档数据& data = 存档样本();
    for (auto _ : state) 存档::存储(data);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(存档字节().size()));
}

// The baseline of loading: the file's bytes read into memory.
void BM_RawRead(benchmark::State& state) {
    存档::安全写入(存档::文件(), 存档字节());
    std::vector<std::uint8_t> bytes(存档字节().size());
    for (auto _ : state) {
        const int fd = ::open(存档::文件().c_str(), O_RDONLY | O_CLOEXEC);
        检查(fd >= 0, "无法打开");
        检查(::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "无法读取");
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// Loading as the game does at start-up: the file read and decoded.
void BM_SaveRead(benchmark::State& state) {
    存档::安全写入(存档::文件(), 存档字节());
    for (auto _ : state) {
        std::unique_ptr<存档数据> loaded = 存档::读取存档();
        benchmark::DoNotOptimize(loaded.get());
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(存档字节().size()));
}

// What building the records costs with no file at all: every slime of the
// sample, which is nearly all of a big save, copied in memory. No reader can
// fill the same records faster than they can be copied, so the read is also
// shown against this.
void BM_CopySlimes(benchmark::State& state) {
    const 存档数据& data = 存档样本();
    for (auto _ : state) {
        std::vector<std::shared_ptr<史莱姆>> copy;
        copy.reserve(static_cast<std::size_t>(kSlots * kSlimesPerSlot));
        for (int slot = 0; slot < kSlots; ++slot)
            for (const auto& slime : data.存档数组[static_cast<std::size_t>(slot)]->队伍)
                copy.push_back(std::make_shared<史莱姆>(*slime));
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        copy = {};
        state.ResumeTiming();
    }
}

// The repetitions report mean, median and spread by default; the fastest
// run is added as the least disturbed by the rest of the machine.
double 最小值(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void 重复(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", 最小值)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SaveEncode)->Apply(重复);
BENCHMARK(BM_SaveDecode)->Apply(重复);
BENCHMARK(BM_SaveCheck)->Apply(重复);
BENCHMARK(BM_RawWrite)->Apply(重复);
BENCHMARK(BM_SaveWrite)->Apply(重复);
BENCHMARK(BM_RawRead)->Apply(重复);
BENCHMARK(BM_SaveRead)->Apply(重复);
BENCHMARK(BM_CopySlimes)->Apply(重复);

// The console's report, then each save figure against its baseline.
class 倍数报告 : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the default report is.
    倍数报告() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        倍数("BM_SaveWrite", "BM_RawWrite", "存档写入（编码 + 安全写入）", 1.5);
        倍数("BM_SaveRead", "BM_RawRead", "读档（读取 + 解码）", 5.0);
        倍数("BM_SaveRead", "BM_CopySlimes", "读档（读取 + 解码）", 0, "在内存中复制全部史莱姆");
        // The two floors under this reader, as multiples of the disk's share: its checks alone, and the
        // copy, which no reader that builds the same records can beat.
        倍数("BM_SaveCheck", "BM_RawRead", "读档中的检查（不填记录）", 0);
        倍数("BM_CopySlimes", "BM_RawRead", "在内存中复制全部史莱姆", 0);
    }

private:
    // An aim of 0 prints the ratio without one.
    void 倍数(const std::string& figure, const std::string& baseline, const char* what, double aim,
              const char* baselineName = "同样字节的原始 I/O") const {
        const auto a = medians_.find(figure), b = medians_.find(baseline);
        if (a == medians_.end() || b == medians_.end() || b->second <= 0) return;
        std::printf("%s：中位数 %.2f ms，是%s（%.2f ms）的 %.2f 倍", what, a->second, baselineName, b->second,
                    a->second / b->second);
        if (aim > 0) std::printf("（目标 ≤ %.1f 倍）", aim);
        std::printf("\n");
    }

    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace gelhold

int main(int argc, char** argv) {
    constexpr std::string_view writeSave = "--write-save=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(writeSave)) {
        const int status = gelhold::写入样本(std::string_view(argv[1]).substr(writeSave.size()));
        std::filesystem::remove_all(gelhold::数据目录());
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gelhold::倍数报告 reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The saves written on the way.
    std::error_code error;
    std::filesystem::remove_all(gelhold::数据目录(), error);
    return 0;
}
