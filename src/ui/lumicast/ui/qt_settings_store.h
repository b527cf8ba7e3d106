#pragma once
// The settings store on QSettings: organisation "Corvex", application
// "Lumicast", one value per setting; the start file under "StartFile".

#include <QSettings>
#include <optional>

#include "lumicast/platform/settings_store.h"

namespace lumicast::ui {

class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // An INI file of its own, for tests and for portable set-ups.
    explicit QtSettingsStore(const QString& iniFile);

    [[nodiscard]] bool available() const override;
    [[nodiscard]] std::optional<std::string> read(const std::string& key) const override;
    bool write(const std::string& key, const std::string& value) override;

    static QString KeyFor(const std::string& key);

private:
    mutable QSettings settings_;
    mutable std::optional<bool> writable_;
};

}  // namespace lumicast::ui
