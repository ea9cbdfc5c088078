#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tolvane::test {

// What the accessibility bridge hands a screen reader for one object.
struct AccessibleReading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    QString description;
    QAccessible::State state;
    QString text; // all of its text interface's text, when it has one
};

inline AccessibleReading readAccessible(QObject* object) {
    AccessibleReading reading;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible) return reading;
    reading.role = accessible->role();
    reading.name = accessible->text(QAccessible::Name);
    reading.value = accessible->text(QAccessible::Value);
    reading.description = accessible->text(QAccessible::Description);
    reading.state = accessible->state();
    if (QAccessibleTextInterface* text = accessible->textInterface())
        reading.text = text->text(0, text->characterCount());
    return reading;
}

} // namespace tolvane::test
