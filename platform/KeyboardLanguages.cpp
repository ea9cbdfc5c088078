/*
 * Works out the languages the user's keyboard layouts are meant for. A property on the X root
 * window gives the rules name, layouts and variants; the rules name picks an XML registry on disk,
 * which is read into a hash from layout to language code, and each layout's code is then made a
 * canonical tag. Without a display, the property or the registry file, the result is empty.
 * `layoutLanguages` does the part after reading and touches neither server nor disk.
 */
#include "platform/KeyboardLanguages.h"

#include "platform/Locale.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <xcb/xcb.h>

#include <memory>

namespace tolvane {

namespace {

constexpr auto kRegistryDirectory = "/usr/share/X11/xkb/rules/";

// What the X server says it was configured with, as far as the layouts' languages need it.
struct RulesNames {
    QString rules;
    QStringList layouts;
    QStringList variants;
};

std::optional<RulesNames> serverRulesNames() {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                            &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    if (!screen) return std::nullopt;

    const QByteArray atomName("_XKB_RULES_NAMES");
    // The 1 asks for the atom only if it exists, so a server without the property answers
    // `XCB_ATOM_NONE` and no new atom is made.
    auto atomCookie = xcb_intern_atom(connection.get(), 1, uint16_t(atomName.size()), atomName.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection.get(), atomCookie, nullptr), &free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;

    // The length counts units of four bytes, so up to 16 KB are read.
    auto propertyCookie =
        xcb_get_property(connection.get(), 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(connection.get(), propertyCookie, nullptr), &free);
    // A property that is not set comes back with format 0; text has format 8.
    if (!property || property->format != 8) return std::nullopt;

    const QByteArray value(static_cast<const char*>(xcb_get_property_value(property.get())),
                           xcb_get_property_value_length(property.get()));
    // The fields are rules, model, layouts, variants and options, each ended by a zero byte.
    // Layouts "us,de" with variants ",nodeadkeys" become two lists of two; the empty first variant
    // is kept, so positions still pair up.
    const QList<QByteArray> fields = value.split('\0');
    if (fields.size() < 4) return std::nullopt;
    return RulesNames{QString::fromLatin1(fields[0]), QString::fromLatin1(fields[2]).split(','),
                      QString::fromLatin1(fields[3]).split(',')};
}

// Only a plain rules name may pick a registry file: the value comes from another program.
QString registryPath(const QString& rules) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    // A name with a slash or a dot fails the pattern, and the evdev registry is read instead.
    const QString name = plainName.match(rules).hasMatch() ? rules : QStringLiteral("evdev");
    return QString::fromLatin1(kRegistryDirectory) + name + QStringLiteral(".xml");
}

// The registry's configItem: its name and the first language it lists.
struct ConfigItem {
    QString name;
    QString language;
};

// Expects the reader on the start tag of a configItem and leaves it on the matching end tag, so
// the caller's loop goes on behind the item.
ConfigItem readConfigItem(QXmlStreamReader& xml) {
    ConfigItem item;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("name")) {
            item.name = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("languageList")) {
            while (xml.readNextStartElement()) {
                const QString code = xml.readElementText().trimmed();
                // `readElementText` stops on the end tag, which has the same name, so the name can
                // still be tested here. Later codes are read but not kept.
                if (item.language.isEmpty() && xml.name() == QLatin1String("iso639Id")) item.language = code;
            }
        } else {
            // Without the skip, the next read would step into this element's children and take
            // them for the item's own.
            xml.skipCurrentElement();
        }
    }
    return item;
}

// Languages keyed by "layout" and "layout(variant)".
QHash<QString, QString> registryLanguages(const QByteArray& registryXml) {
    QHash<QString, QString> languages;
    QXmlStreamReader xml(registryXml);
    QString layout;
    // Malformed XML also ends the loop; entries read up to that point are kept.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("layout")) {
            // An empty `layout` means its own configItem is still to come. The first one names the
            // layout; those after it, up to the next layout element, are taken as variants, giving
            // keys such as "de(nodeadkeys)".
            layout.clear();
        } else if (xml.name() == QLatin1String("configItem")) {
            const ConfigItem item = readConfigItem(xml);
            if (layout.isEmpty()) {
                layout = item.name;
                if (!item.language.isEmpty()) languages.insert(layout, item.language);
            } else if (!item.language.isEmpty()) {
                languages.insert(layout + '(' + item.name + ')', item.language);
            }
        }
    }
    return languages;
}

} // namespace

QStringList layoutLanguages(const QStringList& layouts, const QStringList& variants,
                            const QByteArray& registryXml) {
    const QHash<QString, QString> languages = registryLanguages(registryXml);
    QStringList result;
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const QString layout = layouts[i].trimmed();
        const QString variant = i < variants.size() ? variants[i].trimmed() : QString();
        // Without a variant the key reads "us()", finds nothing, and the plain "us" below decides.
        // A variant that lists no language falls back to its layout in the same way.
        QString code = languages.value(layout + '(' + variant + ')');
        if (code.isEmpty()) code = languages.value(layout);
        // The registry uses ISO 639-2/3 codes; the locale service shortens them ("deu" → "de").
        const auto tag = locale::canonicalIdentifier(code);
        // An empty code has no canonical form and adds nothing. Repeats are dropped after
        // conversion, so different codes for one language count once.
        if (tag && !result.contains(*tag)) result.append(*tag);
    }
    return result;
}

QStringList keyboardLanguages() {
    const auto names = serverRulesNames();
    if (!names) return {};
    QFile registry(registryPath(names->rules));
    if (!registry.open(QIODevice::ReadOnly)) return {};
    return layoutLanguages(names->layouts, names->variants, registry.readAll());
}

} // namespace tolvane
