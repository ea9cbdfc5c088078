#pragma once

#include <QRectF>

class QPainter;
class QWidget;

namespace tolvane {

// The ring, in the palette's focus-ring shade of the accent, around the control that holds the keyboard focus. Like the
// desktop's own controls, a control shows it only while focus moves by keyboard: a click anywhere
// in the window hides it until the next Tab.
namespace TolvaneFocusRing {

inline constexpr qreal lineWidth = 2;

// What the ring lies on: the window's own surfaces, or the ink that fills a primary button. The
// ink is the inverse of the window, so a ring on it takes the other appearance's shade: the
// window's own shade is too close to the ink to be seen.
enum class Surface { window, ink };

// Whether `widget` draws its ring now.
bool isShown(const QWidget& widget);
// Marks the window's focus as moved by keyboard, for moves that Qt does not count as such (focus
// moved by Ctrl+Tab or by the program in answer to a key).
void noteKeyboardMove(QWidget& widget);

// Draw the ring inside `bounds`, following a circle or a rounded rectangle.
void paintEllipse(QPainter& painter, const QRectF& bounds);
void paint(QPainter& painter, const QRectF& bounds, qreal cornerRadius, Surface surface = Surface::window);
// Both at once: the ring when `widget` shows it, over a rounded rectangle of its whole rectangle.
void paintIfShown(QPainter& painter, const QWidget& widget, qreal radius, Surface surface = Surface::window);

} // namespace TolvaneFocusRing

} // namespace tolvane
