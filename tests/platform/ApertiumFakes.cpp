/*
 * Builds temporary mode directories out of small bash scripts and turns translation responses into
 * values a test can compare. A mode made here is a one-line file holding the quoted path of an
 * executable script in the same directory. The echo script, written by the constructor, reads
 * requests ended by NUL and ends its replies the same way; the greeting script and the working
 * slow-start script hand over to it with exec. The directory and its contents go away with the
 * QTemporaryDir.
 */
#include "ApertiumFakes.h"

#include "platform/ApertiumPipeline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace std::chrono_literals;

namespace tolvane::test {

QString textOf(const TranslationResponse& response) {
    if (const auto* error = std::get_if<TranslationError>(&response))
        return "error " + error->domain + " " + QString::number(error->code) + ": " + error->message;
    return std::get<QString>(response);
}

// An error of another domain also gives -1, so an equal number from elsewhere can't pass for an
// engine code.
qint64 engineCodeOf(const TranslationResponse& response) {
    const auto* error = std::get_if<TranslationError>(&response);
    return error && error->domain == apertium::kEngineErrorDomain ? error->code : -1;
}

bool isCancellation(const TranslationResponse& response) {
    const auto* error = std::get_if<TranslationError>(&response);
    return error && error->isCancellation();
}

FakeModes::FakeModes(const QStringList& modes) {
    QFile script(m_directory.filePath("fake-stage"));
    script.open(QIODevice::WriteOnly);
    // The empty delimiter makes read stop at NUL, while IFS= and -r keep blanks and backslashes.
    // Patterns match anywhere and the first match wins, so "please die" exits with 3. With exec
    // the shell itself becomes sleep or yes, which lets a test find it by that name.
    script.write(R"(#!/bin/bash
while IFS= read -r -d '' request; do
  case "$request" in
    *die*) exit 3 ;;
    *stall*) exec sleep 1000 ;;
    *twice*) printf '%s\0%s\0' "$request" "$request" ;;
    *flood*) exec yes flood ;;
    *slow*) sleep 30; printf '%s\0' "$request" ;;
    *) printf '%s\0' "$request" ;;
  esac
done
)");
    // Linux can refuse to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& mode : modes)
        addFake(mode);
}

void FakeModes::addFake(const QString& mode) {
    QFile file(m_directory.filePath(mode + ".mode"));
    file.open(QIODevice::WriteOnly);
    file.write("'" + m_directory.filePath("fake-stage").toUtf8() + "'\n");
}

void FakeModes::addGreetingFake(const QString& mode) {
    QFile script(m_directory.filePath("greeting-stage"));
    script.open(QIODevice::WriteOnly);
    // No NUL follows the greeting, so a reader that splits on NUL finds it joined to the front of
    // the first reply.
    script.write("#!/bin/bash\nprintf 'Good day from the stage\\n'\nexec '" +
                 m_directory.filePath("fake-stage").toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(m_directory.filePath(mode + ".mode"));
    file.open(QIODevice::WriteOnly);
    file.write("'" + m_directory.filePath("greeting-stage").toUtf8() + "'\n");
}

void FakeModes::addSlowStartFake(const QString& mode, Start start) {
    QFile script(m_directory.filePath(kSlowStartProgram));
    script.open(QIODevice::WriteOnly);
    const QByteArray started = m_directory.filePath("started").toUtf8();
    // The working loop uses shell builtins, so the processor time counts for this very process. In
    // the hung case exec replaces the shell and the last line is never reached.
    script.write("#!/bin/bash\n" +
                 (start == Start::working ? "until [ -e '" + started + "' ]; do :; done\n"
                                          : QByteArray("exec sleep 1000\n")) +
                 "exec '" + m_directory.filePath("fake-stage").toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(m_directory.filePath(mode + ".mode"));
    file.open(QIODevice::WriteOnly);
    file.write("'" + m_directory.filePath(kSlowStartProgram).toUtf8() + "'\n");
}

void FakeModes::finishStart() {
    QFile(m_directory.filePath("started")).open(QIODevice::WriteOnly);
}

void FakeModes::copySystemMode(const QString& systemMode, const QString& as) {
    // QFile::copy does not overwrite, so the new name must not be one that already has a fake.
    QFile::copy(QDir(apertium::ApertiumModes::kSystemDirectory).filePath(systemMode + ".mode"),
                m_directory.filePath(as + ".mode"));
}

int FakeModes::runningFakes() const {
    int count = 0;
    // The path is unique to this directory, so fakes of other tests are not counted. A script that
    // has become sleep or yes no longer has it in its command line.
    const QByteArray stage = m_directory.filePath("fake-stage").toUtf8();
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile commandLine("/proc/" + pid + "/cmdline");
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(stage)) ++count;
    }
    return count;
}

} // namespace tolvane::test
