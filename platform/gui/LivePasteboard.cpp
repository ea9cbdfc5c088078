/*
 * Saves, reads and replaces the clipboard's content. When this application owns the clipboard, the
 * data comes straight from QClipboard; otherwise each format is requested from the owner through
 * the X11 selections, in coroutines with a time limit per request. A snapshot taken here is what
 * the restore takes back, and formats travel under their Latin-1 names in between. Writes are
 * checked afterwards by looking at what the clipboard holds. Counters run alongside for clipboard
 * changes and for fetches of the transient text.
 */
#include "platform/gui/LivePasteboard.h"

#include "platform/X11Selections.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>

#include <chrono>

namespace tolvane {

using namespace std::chrono_literals;

namespace {

const QByteArray clipboardSelection = "CLIPBOARD";

// Long enough for an owner to render a large image; an owner that takes longer is not answering.
constexpr Duration formatTimeLimit = 1s;

// Targets that describe the transfer rather than hold content.
const QList<QByteArray> protocolTargets{"TARGETS",          "MULTIPLE",        "TIMESTAMP", "SAVE_TARGETS",
                                        "DELETE",           "INSERT_SELECTION", "INSERT_PROPERTY", "INCR"};
// Plain-text targets, best first, with how their bytes are encoded.
const QList<QByteArray> utf8TextTargets{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
// Text targets that QClipboard derives by itself from "text/plain".
const QList<QByteArray> derivedTextTargets{"UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
                                           "STRING",      "TEXT",                     "COMPOUND_TEXT"};

const QString transientMarker = QStringLiteral("org.nspasteboard.TransientType");
const QString passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

// Tolvane's pasted text: counts how often another application asks for the text itself.
class TransientMimeData final : public QMimeData {
public:
    explicit TransientMimeData(std::shared_ptr<int> fetches) : m_fetches(std::move(fetches)) {}

protected:
    // The prefix also covers "text/plain;charset=utf-8"; a request for one of the marker formats
    // is not counted. The method is const, so the count sits behind a pointer.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType.startsWith(QLatin1String("text/plain"))) ++*m_fetches;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    // Shared because the clipboard deletes this object once other content replaces it, while the
    // count has to last.
    std::shared_ptr<int> m_fetches;
};

// No data gives no items, data without formats gives one empty item; restoring treats both as an
// empty clipboard.
ClipboardSnapshot snapshotOf(const QMimeData* data) {
    ClipboardSnapshot snapshot;
    if (!data) return snapshot;
    QList<ClipboardSnapshot::Entry> entries;
    for (const QString& format : data->formats()) entries.append({format, data->data(format)});
    snapshot.items.append(entries);
    return snapshot;
}

} // namespace

LivePasteboard::LivePasteboard(X11Selections& selections) : m_selections(selections) {
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        // The mouse selection reports through the same signal and is left out.
        if (mode == QClipboard::Clipboard) ++m_changeCount;
    });
}

LivePasteboard& LivePasteboard::shared() {
    static auto* pasteboard = new LivePasteboard(X11Selections::shared());
    return *pasteboard;
}

bool LivePasteboard::holdsOwnContent() const {
    return QGuiApplication::clipboard()->ownsClipboard();
}

QCoro::Task<ClipboardSnapshot> LivePasteboard::snapshot() {
    if (holdsOwnContent()) co_return snapshotOf(QGuiApplication::clipboard()->mimeData());
    ClipboardSnapshot snapshot;
    if (!m_selections.owner(clipboardSelection)) co_return snapshot;
    const auto targets = co_await m_selections.targets(clipboardSelection, formatTimeLimit);
    if (!targets) {
        qDebug() << "The clipboard's owner did not list its formats; nothing of it can be kept";
        co_return snapshot;
    }
    QList<ClipboardSnapshot::Entry> entries;
    for (const QByteArray& target : *targets) {
        if (protocolTargets.contains(target)) continue;
        // The limit holds for each format, so a slow owner of five formats can take up to about
        // five seconds; a format that fails is skipped and the others are kept.
        const auto data = co_await m_selections.read(clipboardSelection, target, formatTimeLimit);
        if (!data) {
            qDebug() << "The clipboard's owner did not hand over" << target << "in time; it is left out";
            continue;
        }
        entries.append({QString::fromLatin1(target), *data});
    }
    snapshot.items.append(entries);
    co_return snapshot;
}

QCoro::Task<std::optional<QString>> LivePasteboard::readText() {
    if (holdsOwnContent()) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasText()) co_return std::nullopt;
        co_return data->text();
    }
    if (!m_selections.owner(clipboardSelection)) co_return std::nullopt;
    // The first target that answers wins, so a failing one costs at most its time limit before the
    // next is tried.
    for (const QByteArray& target : utf8TextTargets) {
        const auto data = co_await m_selections.read(clipboardSelection, target, formatTimeLimit);
        if (data) co_return QString::fromUtf8(*data);
    }
    // The last resort: this target is Latin-1 by convention, so it cannot be decoded as UTF-8.
    const QByteArray latin1Target("STRING");
    const auto data = co_await m_selections.read(clipboardSelection, latin1Target, formatTimeLimit);
    if (data) co_return QString::fromLatin1(*data);
    co_return std::nullopt;
}

bool LivePasteboard::restore(const ClipboardSnapshot& snapshot) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (snapshot.items.isEmpty() || snapshot.items.front().isEmpty()) {
        clipboard->clear();
        return !clipboard->mimeData() || clipboard->mimeData()->formats().isEmpty();
    }
    auto* data = new QMimeData;
    const QList<ClipboardSnapshot::Entry>& entries = snapshot.items.front();
    // X11 names plain text by several targets; QClipboard offers them all again from one format.
    std::optional<QByteArray> text;
    // The outer loop runs over targets, so the best encoding wins whatever the order of the
    // entries: with text/plain before UTF8_STRING, the latter is taken.
    for (const QByteArray& target : utf8TextTargets) {
        for (const auto& entry : entries)
            if (!text && entry.type.toLatin1() == target) text = entry.data;
    }
    for (const auto& entry : entries) {
        // Only used when no UTF-8 entry was found; byte E9 becomes C3 A9.
        if (!text && entry.type == QLatin1String("STRING")) text = QString::fromLatin1(entry.data).toUtf8();
        if (derivedTextTargets.contains(entry.type.toLatin1())) continue;
        data->setData(entry.type, entry.data);
    }
    if (text) data->setData(QStringLiteral("text/plain"), *text);
    // Noted before the clipboard takes over the object, for the comparison below.
    const QStringList formats = data->formats();
    clipboard->setMimeData(data);
    return clipboard->ownsClipboard() && clipboard->mimeData() && clipboard->mimeData()->formats() == formats;
}

bool LivePasteboard::writeTransientText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new TransientMimeData(m_transientFetches);
    data->setText(text);
    data->setData(transientMarker, {});
    // KDE's clipboard history skips entries with this hint; other managers honour the marker type.
    data->setData(passwordManagerHint, QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
    // Comparing the pointer proves that this very object is on the clipboard, not just one with
    // the same formats.
    return clipboard->ownsClipboard() && clipboard->mimeData() == data;
}

} // namespace tolvane
