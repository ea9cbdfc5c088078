#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

namespace tolvane {

class WelcomeCard;
class WelcomeSupporting;
class WelcomeText;

// The two-column layout of the column pages: on the left an eyebrow, the headline and the
// explanation; on the right a card. The widths add up to the page's 640: 40 + 248 + 32 + 280 + 40.
class WelcomeColumns final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideInset = 40;
    static constexpr int verticalInset = 32;
    static constexpr int leftWidth = 248;
    static constexpr int columnSpacing = 32;
    static constexpr int cardWidth = 280;

    // Takes `card` as its child.
    WelcomeColumns(const QString& eyebrow, const QString& headline, const QStringList& paragraphs,
                   const std::optional<QString>& supporting, WelcomeCard* card, QWidget* parent = nullptr);

    WelcomeText* headline() const { return m_headline; }
    QWidget* leftColumn() const { return m_left; }
    WelcomeCard* card() const { return m_card; }

private:
    QWidget* m_left;
    WelcomeText* m_headline;
    WelcomeCard* m_card;
};

} // namespace tolvane
