#pragma once

#include "core/Diagnostics.h"
#include "platform/TranslationService.h"

#include <QString>

#include <optional>

// The status line of a view while a pair's package is installed, and the guidance after an
// installation that Tolvane could not carry out itself.
namespace tolvane::PreparationStatus {

// "Installing apertium-eng-cat… 45% (downloading cg3)", as far as the package manager has said.
QString progressText(const PreparationProgress& progress);

// What to do by hand when the package manager could not install `package`: without PackageKit, or
// with no polkit agent to ask for the password. Nothing for any other failure.
std::optional<QString> installByHandText(const TranslationFailureCode& failure, const QString& package);

} // namespace tolvane::PreparationStatus
