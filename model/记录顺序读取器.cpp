#include "model/记录顺序读取器.h"

namespace gelhold::序列化细节 {

顺序读取器::顺序读取器(const nrbf::RecordIndex& index)
    : index_(index), layouts_(index), positions_(index.objectCount()) {
    // No object holds more values than the file; room that is never
    // written costs address space only.
    values_.reserve(index.valueCount());
}

void 顺序读取器::走完() {
    for (;;) {
        while (!behind_.empty()) {
            const 回头填 step = behind_.back();
            behind_.pop_back();
            step.due.fill(*this, step.position, step.due.out, step.due.extra);
        }
        while (next_ < positions_.size() && positions_[next_].due.fill == nullptr) ++next_;
        if (next_ == positions_.size()) return;
        const std::uint32_t at = next_++;
        const 待填 due = positions_[at].due;
        due.fill(*this, at, due.out, due.extra);
    }
}

}  // namespace gelhold::序列化细节
