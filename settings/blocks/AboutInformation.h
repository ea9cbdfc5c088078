#pragma once

#include <QString>

namespace tolvane::AboutInformation {

// Who made the application and where its pages are, as the About pane credits them. A packager
// who ships Tolvane under another name changes them here, in one place.
struct Link {
    const char* title;
    const char* address; // without the scheme; always opened over https
};

inline constexpr Link author{"the Tolvane contributors", "tolvane.org/contributors"};
// The project's home, where the update feed and the support address live too.
inline constexpr Link maker{"tolvane.org", "tolvane.org"};
inline constexpr Link translationEngine{"Apertium", "apertium.org"};
inline constexpr Link privacy{"Privacy", "tolvane.org/privacy"};
inline constexpr char privacyHint[] = "Opens the Tolvane privacy page on tolvane.org.";
inline constexpr char copyright[] = "© 2026 Tolvane contributors · Apertium, Qt · ";

} // namespace tolvane::AboutInformation
