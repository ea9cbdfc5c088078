/*
 * Lays out the row above the translation panel: a star pinned to the right edge and, in the Quick
 * Panel only, a gear just past the window buttons. A click only calls the callback given to the
 * constructor; the star's filled or hollow look changes when the owner calls setFavorite(). The
 * window buttons' width places the gear and, together with the sidebar flag, decides what
 * leadingWidth() reports.
 */
#include "window/TranslationHeader.h"

#include "window/design/AccessibleState.h"
#include "window/design/HoverIconButton.h"
#include "window/NativeWindowControls.h"

#include <QShortcut>

namespace tolvane {

namespace {

constexpr int spacing = 16;
constexpr int button = 24;

} // namespace

TranslationHeader::Leading TranslationHeader::leading(bool isQuickPanel, bool isSidebarVisible) {
    // Tested first, so the sidebar flag has no effect in the Quick Panel.
    if (isQuickPanel) return Leading::windowAndGear;
    return isSidebarVisible ? Leading::none : Leading::windowAndToggle;
}

TranslationHeader::TranslationHeader(bool isQuickPanel, std::function<void()> toggleFavorite,
                                     std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), m_isQuickPanel(isQuickPanel) {
    setFixedHeight(height);
    m_star = new HoverIconButton(QStringLiteral("star"), QString(), this);
    m_star->setBaseBackground(true);
    AccessibleState::declare(*m_star, AccessibleState::Kind::toggle);
    connect(m_star, &QAbstractButton::clicked, this, [toggleFavorite] { toggleFavorite(); });
    if (isQuickPanel) {
        m_gear = new HoverIconButton(QStringLiteral("gearshape"), QStringLiteral("Settings"), this);
        m_gear->setBaseBackground(true);
        connect(m_gear, &QAbstractButton::clicked, this, [openSettings] {
            if (openSettings) openSettings();
        });
    } else {
        // Only the main window's star answers Ctrl+Shift+S.
        m_star->setShortcutKeys({QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("S")});
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
        // Holding the keys down toggles once instead of flipping the favourite with each key
        // repeat.
        shortcut->setAutoRepeat(false);
        // Goes through click(), so the shortcut takes the same path as the mouse and does nothing
        // while the star is disabled.
        connect(shortcut, &QShortcut::activated, m_star, &QAbstractButton::click);
    }
}

void TranslationHeader::setSidebarVisible(bool visible) {
    m_sidebarVisible = visible;
    // resizeEvent() ignores its argument, so null will do.
    resizeEvent(nullptr);
}

void TranslationHeader::setFavorite(bool isFavorite, const QString& tooltip) {
    m_star->setSystemName(isFavorite ? QStringLiteral("star.fill") : QStringLiteral("star"));
    m_star->setForeground(isFavorite ? TolvanePalette::Token::accent : TolvanePalette::Token::primaryText);
    m_star->setHelp(tooltip);
    AccessibleState::set(*m_star, isFavorite);
}

void TranslationHeader::setWindowControlsWidth(int width) {
    if (width == m_windowControlsWidth) return;
    m_windowControlsWidth = width;
    // The star hangs on the right edge, so only the gear moves: with window buttons 100 wide it
    // starts at 116, and leadingWidth() gives 100 + 16 + 24 = 140.
    if (m_gear) m_gear->setGeometry(m_windowControlsWidth + spacing, 0, button, button);
}

int TranslationHeader::leadingWidth() const {
    switch (leading(m_isQuickPanel, m_sidebarVisible)) {
    case Leading::none:
        return 0;
    case Leading::windowAndToggle:
    case Leading::windowAndGear:
        return m_windowControlsWidth + spacing + button;
    }
    return 0;
}

void TranslationHeader::resizeEvent(QResizeEvent*) {
    if (m_gear) m_gear->setGeometry(m_windowControlsWidth + spacing, 0, button, button);
    m_star->setGeometry(width() - button, 0, button, button);
}

} // namespace tolvane
