#pragma once

#include <QByteArray>
#include <QStringList>

namespace tolvane {

// The languages (BCP 47 tags) of the X server's keyboard layouts, in layout order without
// repeats; empty without an X display.
QStringList keyboardLanguages();

// The first language that xkeyboard-config's registry `registryXml` (rules/evdev.xml) gives each
// of `layouts`, a variant's own list winning over its layout's; `variants` pairs up with
// `layouts` by position, as in the X server's comma-separated lists. Layouts without a language
// add nothing; repeats are dropped.
QStringList layoutLanguages(const QStringList& layouts, const QStringList& variants,
                            const QByteArray& registryXml);

} // namespace tolvane
