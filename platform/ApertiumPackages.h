#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane::apertium {

// A package of the distribution that installs language pairs, with the modes it installs.
struct PairPackage {
    QString name;
    QStringList modes;
};

// Debian 12's Apertium pair packages. Installing one is what makes a supported pair installed;
// the package manager has the last word on whether each is really offered.
const QList<PairPackage>& distributionPairPackages();

} // namespace tolvane::apertium
