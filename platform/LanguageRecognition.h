#pragma once

#include <QList>
#include <QString>

namespace tolvane {

struct LanguageHypothesis {
    QString language;  // BCP 47 tag; Chinese is reported as "zh-Hans"
    double confidence; // 0.0 to 1.0
};

// The likeliest languages of `text`, most likely first, at most `maximum` of them.
QList<LanguageHypothesis> recognizeLanguages(const QString& text, int maximum);

} // namespace tolvane
