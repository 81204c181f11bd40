#pragma once

#include <string>
#include <utility>
#include <variant>

namespace bd {

// Why a by-name property access did not happen. Callers that skip failures silently ignore
// the kind; the author-facing checker turns it into a reason.
enum class ErrorKind {
    None,
    NoSuchControl,
    NoSuchProperty,
    NotSettable,
    BadValue,
    Io,
    Other,
};

struct Error
{
    ErrorKind kind = ErrorKind::Other;
    std::string message;
};

// A value or the reason there is none. Fallible core operations return this and never throw
// into the event loop.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<0>(m_data); }
    T &value() { return std::get<0>(m_data); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const Error &error() const { return std::get<1>(m_data); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> m_data;
};

template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error &error() const { return m_error; }

private:
    Error m_error;
    bool m_ok = true;
};

using Status = Result<void>;

inline Error makeError(ErrorKind kind, std::string message)
{
    return Error{kind, std::move(message)};
}

} // namespace bd
