#pragma once

namespace gelhold {

// Base of the managers that are not scene components: the instance is made on
// first use and lives for the rest of the process.
template <class T>
class 普通单例 {
public:
    static T& 单例() {
        static T _单例;
        return _单例;
    }

protected:
    普通单例() = default;
};

}  // namespace gelhold
