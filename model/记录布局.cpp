/*
 * Collects class layouts in first-met order, reserving each name before its members are known so
 * recursive types terminate.
 */
#include "model/记录布局.h"

namespace gelhold::序列化细节 {

// Moves the layouts out, leaving index_ stale, so this comes last.
nrbf::Schema 布局表::架构() { return nrbf::Schema(std::string(存档库名), std::move(layouts_)); }

bool 布局表::开始(const std::string& name) {
    if (index_.contains(name)) return false;
    index_[name] = layouts_.size();
    layouts_.push_back({name, {}});
    return true;
}

void 布局表::完成(const std::string& name, std::vector<nrbf::MemberInfo> members) {
    layouts_[index_.at(name)].members = std::move(members);
}

}  // namespace gelhold::序列化细节
