#include "core/DefaultsTranslationLibraryStorage.h"

#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace tolvane {

DefaultsTranslationLibraryStorage::DefaultsTranslationLibraryStorage(UserDefaults& defaults,
                                                                     QString favoritesKey, QString savedKey)
    : m_defaults(defaults), m_favoritesKey(std::move(favoritesKey)), m_savedKey(std::move(savedKey)) {}

DefaultsTranslationLibraryStorage::~DefaultsTranslationLibraryStorage() = default;

// A settings file that could not be read holds the user's data we cannot see; treating it as empty
// would show an empty library as if nothing had been stored.
StorageResult<QStringList> DefaultsTranslationLibraryStorage::loadFavorites() const {
    if (m_defaults.loadError()) return TranslationStorageError::invalidStoredValue;
    if (!m_defaults.contains(m_favoritesKey)) return QStringList();
    if (auto ids = m_defaults.value<QStringList>(m_favoritesKey)) return *ids;
    return TranslationStorageError::invalidStoredValue;
}

StorageResult<std::optional<QByteArray>> DefaultsTranslationLibraryStorage::loadSaved() const {
    if (m_defaults.loadError()) return TranslationStorageError::invalidStoredValue;
    if (!m_defaults.contains(m_savedKey)) return std::optional<QByteArray>();
    if (auto data = m_defaults.value<QByteArray>(m_savedKey)) return std::optional<QByteArray>(*data);
    return TranslationStorageError::invalidStoredValue;
}

std::optional<TranslationStorageError>
DefaultsTranslationLibraryStorage::saveFavorites(const QStringList& ids) {
    if (!m_defaults.set(m_favoritesKey, ids)) return TranslationStorageError::writeNotAccepted;
    const auto stored = loadFavorites();
    if (const auto* error = std::get_if<TranslationStorageError>(&stored)) return *error;
    if (std::get<QStringList>(stored) != ids) return TranslationStorageError::writeNotAccepted;
    return std::nullopt;
}

std::optional<TranslationStorageError> DefaultsTranslationLibraryStorage::saveSaved(const QByteArray& data) {
    if (!m_defaults.set(m_savedKey, data)) return TranslationStorageError::writeNotAccepted;
    const auto stored = loadSaved();
    if (const auto* error = std::get_if<TranslationStorageError>(&stored)) return *error;
    if (std::get<std::optional<QByteArray>>(stored) != data) return TranslationStorageError::writeNotAccepted;
    return std::nullopt;
}

bool DefaultsTranslationLibraryStorage::exclusively(const std::function<void()>& change) {
    return m_defaults.withLock(change);
}

void DefaultsTranslationLibraryStorage::watch(std::function<void()> changed) {
    const QString file = m_defaults.filePath();
    const QString folder = QFileInfo(file).absolutePath();
    // A write replaces the file by renaming a new one over it, which only the folder sees; an
    // editor that writes in place is seen on the file. Both come in bursts (a write creates,
    // fills and renames), told once the burst is over.
    if (!m_defaults.makeFolder()) return; // no folder to watch; nothing can be stored either
    m_watcher = std::make_unique<QFileSystemWatcher>();
    auto* settle = new QTimer(m_watcher.get());
    settle->setSingleShot(true);
    settle->setInterval(0);
    QObject::connect(settle, &QTimer::timeout, m_watcher.get(), [this, file, changed = std::move(changed)] {
        if (QFileInfo::exists(file) && !m_watcher->files().contains(file)) m_watcher->addPath(file);
        changed();
    });
    m_watcher->addPath(folder);
    if (QFileInfo::exists(file)) m_watcher->addPath(file);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, settle,
                     qOverload<>(&QTimer::start));
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));
}

std::optional<QString> DefaultsTranslationLibraryStorage::problem() const {
    return m_defaults.loadError();
}

std::optional<QString> DefaultsTranslationLibraryStorage::writeFailure() const {
    return m_defaults.writeError();
}

QString DefaultsTranslationLibraryStorage::location() const {
    return m_defaults.filePath();
}

} // namespace tolvane
