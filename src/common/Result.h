#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace kalidor {

// Outcome of an operation that can fail: either ok, or an error text meant for the user.
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString error) { return Status(std::move(error)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    Status() = default;
    explicit Status(QString error)
        : m_failed(true)
        , m_error(std::move(error))
    {}

    bool m_failed = false;
    QString m_error;
};

// A value, or the error text that explains why there is none.
template <typename T> class Result {
public:
    static Result success(T value) { return Result(std::move(value), QString()); }
    static Result failure(QString error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    T& value() { return *m_value; }
    const QString& error() const { return m_error; }
    Status status() const { return ok() ? Status::success() : Status::failure(m_error); }

private:
    Result(std::optional<T> value, QString error)
        : m_value(std::move(value))
        , m_error(std::move(error))
    {}

    std::optional<T> m_value;
    QString m_error;
};

} // namespace kalidor
