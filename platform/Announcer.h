#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace tolvane {

// Spoken feedback for screen readers: a text with a priority (50 for ordinary messages, 90 for
// ones that must interrupt). The live form is `liveAnnouncer()` in platform/gui.
struct Announcer {
    std::function<void(const QString& text, int priority)> announce;
};

struct Announcement {
    QString text;
    int priority = 0;
    bool operator==(const Announcement&) const = default;
};

// Keeps every announcement, for tests.
class RecordingAnnouncer {
public:
    Announcer announcer() {
        return Announcer{[this](const QString& text, int priority) {
            announcements.append({text, priority});
        }};
    }
    QList<Announcement> announcements;
};

} // namespace tolvane
