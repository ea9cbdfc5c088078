#pragma once

#include <QString>

#include <array>

namespace tolvane {

// The five sections of the settings sidebar, in their order.
enum class SettingsSection { general, shortcuts, selectedText, languages, about };

inline constexpr std::array<SettingsSection, 5> allSettingsSections{
    SettingsSection::general, SettingsSection::shortcuts, SettingsSection::selectedText,
    SettingsSection::languages, SettingsSection::about};

// Shown as it stands, in the sidebar and above the pane.
QString settingsSectionTitle(SettingsSection section);
// The `SystemImage` name of the section's sidebar symbol.
QString settingsSectionSymbol(SettingsSection section);

} // namespace tolvane
