#pragma once

#include <string>
#include <utility>

#include "engine/core/result.h"

namespace testing_support {

// The value of a result, or T{} with the result's message in `error`, so that a case table can
// check both the outcome and the message in one line.
template <class T>
T ValueOr(engine::Result<T> result, std::string& error) {
    if (!result) {
        error = result.error();
        return T{};
    }
    return std::move(*result);
}

// Whether it succeeded; the value lands in `out`, the message in `error`.
template <class T>
bool Into(engine::Result<T> result, T& out, std::string& error) {
    if (!result) {
        error = result.error();
        return false;
    }
    out = std::move(*result);
    return true;
}

inline bool Succeeded(const engine::Status& status, std::string& error) {
    if (!status) {
        error = status.error();
    }
    return status.ok();
}

}  // namespace testing_support
