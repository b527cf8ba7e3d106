#include "lumicast/ui/qt_settings_store.h"

#include "lumicast/model/string_table.h"

namespace lumicast::ui {
namespace {

QString Utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, Utf8(str::Text(str::kMakerName)),
                Utf8(str::Text(str::kProductName))) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

bool QtSettingsStore::available() const {
    // isWritable() opens the file for writing each time it is asked; a
    // start-up reads dozens of settings, so ask once.
    if (!writable_) writable_ = settings_.isWritable();
    return settings_.status() == QSettings::NoError && *writable_;
}

QString QtSettingsStore::KeyFor(const std::string& key) {
    // QSettings has no unnamed value; the start file gets a name of its own.
    return key.empty() ? QStringLiteral("StartFile") : QString::fromStdString(key);
}

std::optional<std::string> QtSettingsStore::read(const std::string& key) const {
    if (!available()) return std::nullopt;
    const QString k = KeyFor(key);
    if (!settings_.contains(k)) return std::nullopt;
    return settings_.value(k).toString().toLocal8Bit().toStdString();
}

bool QtSettingsStore::write(const std::string& key, const std::string& value) {
    if (!available()) return false;
    settings_.setValue(KeyFor(key), QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size())));
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

}  // namespace lumicast::ui
