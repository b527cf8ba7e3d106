/*
 * Writes settings through the store into a temporary file, then reads them back both as raw INI
 * keys and through the reading functions. The raw check pins the key names and text forms, the
 * second one the round trip. Another test uses a path that cannot be created and expects the
 * defaults to survive.
 */
#include "lumicast/ui/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "lumicast/app/settings.h"

namespace lumicast::ui {
namespace {

TEST(QtSettingsStore, RoundTripThroughTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lumicast.conf"));
    SystemConfig config;
    // These values differ from the defaults of 1, 1 and 255 that the other test expects, so
    // finding them again proves that they came from the file.
    config.runtime.currentUnitWindow = 1;
    config.runtime.WorkOffline = 0;
    config.runtime.FunctionAssist = 0;
    config.runtime.ConsolePort = 11;
    {
        // Lives only inside this block, so it is gone before the file is opened again below.
        QtSettingsStore store(file);
        ASSERT_TRUE(store.available());
        EXPECT_TRUE(app::WriteCloseSettings(store, config, app::LayoutRect{3, 4, 500, 600}));
        EXPECT_TRUE(app::WriteStartFile(store, "/srv/show.lmf"));
        EXPECT_TRUE(app::WriteResourceTypeName(store, 2, "Renamed Router"));
    }
    QSettings raw(file, QSettings::IniFormat);
    // Numbers in the file count from one: window 1 is stored as 2, and type slot 2 becomes the key
    // Type003.
    EXPECT_EQ(raw.value(QStringLiteral("Select")).toString(), QStringLiteral("2"));
    EXPECT_EQ(raw.value(QStringLiteral("Port")).toString(), QStringLiteral("11"));
    EXPECT_EQ(raw.value(QStringLiteral("StartFile")).toString(), QStringLiteral("/srv/show.lmf"));
    EXPECT_EQ(raw.value(QStringLiteral("Resource/Type003")).toString(), QStringLiteral("Renamed Router"));

    QtSettingsStore store(file);
    SystemConfig again;
    ResetSystemConfig(again);
    app::ReadStartupSettings(store, again, false);
    EXPECT_EQ(again.runtime.WorkOffline, 0);
    EXPECT_EQ(again.runtime.FunctionAssist, 0);
    EXPECT_EQ(again.runtime.ConsolePort, 11);
    EXPECT_EQ(again.typeNames.slots[2], "Renamed Router");
    EXPECT_EQ(app::ReadSelectedWindow(store), 1);
    EXPECT_EQ(app::ReadLayoutSetting(store), (app::LayoutRect{3, 4, 500, 600}));
    EXPECT_EQ(app::ReadStartFile(store), "/srv/show.lmf");
    EXPECT_EQ(store.read("Missing"), std::nullopt);
}

TEST(QtSettingsStore, AStoreThatCannotBeWrittenKeepsTheDefaults) {
    // /dev/null is not a directory, so no file can be created below it.
    QtSettingsStore store(QStringLiteral("/dev/null/no/Lumicast.conf"));
    EXPECT_FALSE(store.available());
    EXPECT_FALSE(store.write("WorkOffline", "0"));
    SystemConfig config;
    ResetSystemConfig(config);
    app::ReadStartupSettings(store, config, false);
    // Reading must leave the values set by ResetSystemConfig as they were, since the store has
    // none to give.
    EXPECT_EQ(config.runtime.WorkOffline, 1);
    EXPECT_EQ(config.runtime.FunctionAssist, 1);
    EXPECT_EQ(config.runtime.ConsolePort, 255);
}

}  // namespace
}  // namespace lumicast::ui
