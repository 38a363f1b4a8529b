#pragma once

#include <memory>

namespace gelhold {

// Lets the save reader make the blank records it then fills field by field;
// the game itself only makes records through their real constructors.
struct 记录访问 {
    template <class T>
    static std::unique_ptr<T> 空白() {
        if constexpr (requires { typename T::读档用; })
            return std::unique_ptr<T>(new T(typename T::读档用{}));
        else
            return std::unique_ptr<T>(new T());
    }
};

}  // namespace gelhold
