#pragma once

#include "core/Decoded.h"
#include "core/TranslationDirection.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

namespace tolvane {

// One translation: its pair, the text translated and the translation. Records read from storage
// keep their identifier; every record the program makes takes a fresh one (`make`).
struct SavedTranslation {
    QUuid id;
    TranslationDirection direction;
    QString source;
    QString result;

    static SavedTranslation make(TranslationDirection direction, QString source, QString result);

    // Same pair and texts, whatever the identifiers: what decides whether a translation is saved.
    bool hasSameContent(const SavedTranslation& other) const;

    // The sidebar's one-line label: "EN → JA · Hello world".
    QString rowTitle() const;

    // The JSON object with its keys in the order "id", "direction", "source", "result".
    QByteArray toJson() const;
    // Needs all four keys with their types, a UUID and a valid pair id; other keys are ignored.
    static Decoded<SavedTranslation> fromJson(const QJsonValue& value);

    // The stored list: a JSON array of records, in order. One bad record fails the whole list.
    static QByteArray encodeList(const QList<SavedTranslation>& records);
    static Decoded<QList<SavedTranslation>> decodeList(const QByteArray& data);

private:
    void appendJson(QByteArray& out, const QString& pairID) const;

public:
    friend bool operator==(const SavedTranslation& a, const SavedTranslation& b) {
        return a.id == b.id && a.hasSameContent(b);
    }
};

} // namespace tolvane
