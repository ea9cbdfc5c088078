/*
 * Holds a fixed table that links each package name to the translation modes it brings, handed out
 * by reference through one function.
 */
#include "platform/ApertiumPackages.h"

namespace tolvane::apertium {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Modes are spelled out because a package's name does not tell them: apertium-eo-ca
// brings only "ca-eo", and apertium-dan-nor brings four modes that use nob and nno, never nor. A
// pair with one entry is offered in that direction alone, as "eu-en" is. Each mode stands under a
// single package, so a search by mode has at most one result; keep this when adding rows. Codes
// must keep the package's own spelling, "es-gl" beside "spa-ast", to match the names that
// `ApertiumModes::installed` takes from the mode files.
const QList<PairPackage>& distributionPairPackages() {
    // Only the modes a package installs for translation, not its debugging modes; transitional
    // packages that only pull in a renamed one are left out.
    static const QList<PairPackage> packages = {
        {"apertium-afr-nld", {"afr-nld"}},
        {"apertium-arg-cat", {"arg-cat", "cat-arg"}},
        {"apertium-bel-rus", {"bel-rus", "rus-bel"}},
        {"apertium-br-fr", {"br-fr"}},
        {"apertium-cat-ita", {"cat-ita", "ita-cat"}},
        {"apertium-cat-srd", {"cat-srd", "srd-cat"}},
        {"apertium-dan-nor", {"dan-nob", "dan-nno", "nob-dan", "nno-dan"}},
        {"apertium-en-gl", {"en-gl", "gl-en"}},
        {"apertium-eng-cat", {"eng-cat", "cat-eng"}},
        {"apertium-eng-spa", {"eng-spa", "spa-eng", "spa-eng_US"}},
        {"apertium-eo-ca", {"ca-eo"}},
        {"apertium-eo-en", {"en-eo"}},
        {"apertium-eo-es", {"es-eo"}},
        {"apertium-eo-fr", {"fr-eo"}},
        {"apertium-es-gl", {"es-gl", "gl-es"}},
        {"apertium-es-pt", {"es-pt", "pt-es"}},
        {"apertium-es-ro", {"es-ro", "ro-es"}},
        {"apertium-eu-en", {"eu-en"}},
        {"apertium-eu-es", {"eu-es"}},
        {"apertium-fr-es", {"fr-es", "es-fr"}},
        {"apertium-fra-cat", {"fra-cat", "cat-fra"}},
        {"apertium-fra-frp", {"fra-frp", "frp-fra"}},
        {"apertium-hbs-eng", {"hbs-eng"}},
        {"apertium-hbs-mkd", {"hbs-mkd", "mkd-hbs"}},
        {"apertium-hbs-slv", {"hbs-slv", "slv-hbs"}},
        {"apertium-ind-zlm", {"ind-zlm", "zlm-ind"}},
        {"apertium-isl-eng", {"isl-eng"}},
        {"apertium-isl-swe", {"isl-swe"}},
        {"apertium-mkd-bul", {"mkd-bul"}},
        {"apertium-mkd-eng", {"mkd-eng"}},
        {"apertium-nno-nob", {"nno-nob", "nob-nno"}},
        {"apertium-oc-ca", {"oc-ca", "ca-oc", "oc_aran-ca", "ca-oc_aran"}},
        {"apertium-oc-es", {"oc-es", "es-oc", "oc_aran-es", "es-oc_aran"}},
        {"apertium-oci-fra", {"oci-fra", "fra-oci"}},
        {"apertium-pol-szl", {"pol-szl"}},
        {"apertium-por-cat", {"por-cat", "cat-por"}},
        {"apertium-pt-gl", {"pt-gl", "gl-pt"}},
        {"apertium-rus-ukr", {"rus-ukr", "ukr-rus"}},
        {"apertium-spa-arg", {"spa-arg", "arg-spa"}},
        {"apertium-spa-ast", {"spa-ast"}},
        {"apertium-spa-cat", {"spa-cat", "cat-spa", "spa-cat_valencia"}},
        {"apertium-spa-ita", {"spa-ita", "ita-spa"}},
        {"apertium-srd-ita", {"srd-ita", "ita-srd"}},
        {"apertium-swe-dan", {"swe-dan", "dan-swe"}},
        {"apertium-swe-nor", {"swe-nob", "swe-nno", "nob-swe", "nno-swe"}},
        {"apertium-urd-hin", {"urd-hin", "hin-urd"}},
    };
    return packages;
}

} // namespace tolvane::apertium
