#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tolvane {

// The selection that the last accepted replacement took away, for "Copy Original Text". Kept in
// memory only, for the life of the process.
class OriginalText : public QObject {
    Q_OBJECT
public:
    static OriginalText& shared();

    const std::optional<QString>& text() const { return m_text; }
    void record(const QString& text);

signals:
    void textChanged();

private:
    std::optional<QString> m_text;
};

} // namespace tolvane
