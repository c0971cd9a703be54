#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

// Why something could not be done, in one line that names the file and the place:
//   content/Scenes/Level.json: object "Runner/Hand": SwerveMove.maxRage: expected a number
struct Error {
    std::string message;
};

inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

// What content and file loading return: the value, or the Error that says why there is none.
// Reading the value of a failed result is a programming error.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    T& value() {
        CAKERUN_ASSERT(ok(), "the value of a failed result was read");
        return *value_;
    }
    const T& value() const {
        CAKERUN_ASSERT(ok(), "the value of a failed result was read");
        return *value_;
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

  private:
    std::optional<T> value_;
    std::string error_;
};

// A Result with nothing to give back but success.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

  private:
    bool failed_ = false;
    std::string error_;
};

using Status = Result<void>;

}  // namespace engine
