// The one shape of an operation on outside data that can fail (a file, a folder, a text): its
// value, or the one line that says why there is none.
//
//     Result<Sprite> r = ...;          return value;   or   return Error{"no such file"};
//     if (!r) report(r.error());       else use(*r);
//     Status s = save();               return {};      or   return Error{"disk full"};
//
// The line is written for a person, whole: the caller reports it or passes it on as it is. An
// operation that has a partial success to tell (a store that loads but cannot save) says so in
// its value, not in its error.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

/// Why an operation failed, in one line that names what it failed on.
struct Error {
    std::string message;
};

namespace detail {
inline const std::string& noError() {
    static const std::string none;
    return none;
}
} // namespace detail

/// A T, or the Error that says why there is none. Reads like std::optional: test it, then `*`
/// or `->`. Reading the value of an error is a bug, never a branch: it throws
/// std::bad_variant_access, which ends the program (the code catches none).
template <typename T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    /// The error's line; empty when ok (so a test may print it either way).
    const std::string& error() const {
        const Error* e = std::get_if<1>(&state_);
        return e ? e->message : detail::noError();
    }

    /// True when it holds a value equal to `value`, as std::optional compares.
    friend bool operator==(const Result& r, const T& value) { return r.ok() && *r == value; }

private:
    std::variant<T, Error> state_;
};

/// The outcome of an operation that gives nothing back: ok (`return {};`) or an Error.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), message_(std::move(error.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    /// The error's line; empty when ok.
    const std::string& error() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

using Status = Result<void>;

} // namespace platform
