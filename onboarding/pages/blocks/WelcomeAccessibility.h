#pragma once

class QWidget;

namespace tolvane::WelcomeAccessibility {

// How the drawn pieces of the welcome pages meet a screen reader. Qt gives a custom widget no way
// to say either, so a small accessibility factory answers for the marked widgets.

// A drawing that only decorates (an eyebrow, a rule, the tray picture): screen readers pass over it.
void markDecorative(QWidget& widget);
// A drawn row that reads as one text, its accessible name.
void markAsText(QWidget& widget);

} // namespace tolvane::WelcomeAccessibility
