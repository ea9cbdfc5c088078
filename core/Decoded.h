#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace tolvane {

// Why stored data could not be read back; for logs and tests, never shown as it stands.
struct DecodingError {
    QString description;
};

// The value read from stored data, or why it could not be read.
template <typename T> class Decoded {
public:
    Decoded(T value) : m_value(std::move(value)) {}
    Decoded(DecodingError error) : m_value(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_value); }
    const T& operator*() const { return std::get<T>(m_value); }
    const T* operator->() const { return &std::get<T>(m_value); }
    const DecodingError& error() const { return std::get<DecodingError>(m_value); }

private:
    std::variant<T, DecodingError> m_value;
};

} // namespace tolvane
