/*
 * Checks which texts may stand as the domain of a failure code, and that two codes are equal only
 * when both domain and number agree.
 */
#include "core/Diagnostics.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

TEST(DiagnosticsStoreTest, SanitizedKeepsOnlyShortPlainAsciiTexts) {
    // Letters, digits, dots, hyphens and underscores pass unchanged up to 80 characters. One
    // character more, one character of another kind, an empty text or none at all makes the whole
    // result "unknown"; nothing is trimmed or replaced.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {QString("NSCocoaErrorDomain"), "NSCocoaErrorDomain"},
        {QString("org.freedesktop.PackageKit_1-x"), "org.freedesktop.PackageKit_1-x"},
        {QString(80, 'a'), QString(80, 'a')},
        {QString(81, 'a'), "unknown"},
        {QString("has space"), "unknown"},
        {QString("a/b"), "unknown"},
        {QString::fromUtf8("café"), "unknown"},
        {QString("tab\t"), "unknown"},
        {QString(""), "unknown"},
        {std::nullopt, "unknown"},
    };
    for (const auto& [text, safe] : cases) {
        SCOPED_TRACE(text.value_or("<none>").toStdString());
        EXPECT_EQ(DiagnosticsStore::sanitized(text), safe);
    }
}

TEST(TranslationFailureCodeTest, EqualOnlyWithTheSameDomainAndCode) {
    EXPECT_EQ((TranslationFailureCode{"apertium", 3}), (TranslationFailureCode{"apertium", 3}));
    EXPECT_NE((TranslationFailureCode{"apertium", 3}), (TranslationFailureCode{"apertium", 4}));
    EXPECT_NE((TranslationFailureCode{"apertium", 3}), (TranslationFailureCode{"unknown", 3}));
}

} // namespace
