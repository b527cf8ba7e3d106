/*
 * Drives the port setup dialog through its real widgets, found by object name, and checks what
 * lands in the device record. SetUp fills a configuration with one display unit and one device and
 * builds the dialog on them; a test then shows it, moves the combo boxes and clicks a standard
 * button. Messages end up in the scripted prompt and help topics in the help host, so both can be
 * compared afterwards.
 */
#include "lumicast/ui/device_port_setup_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "dialog_test_support.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/resource_type_names.h"
#include "lumicast/model/retire.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

using testing::HelpHost;

class PortSetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        LoadBuiltinTypeNames(config.typeNames);
        CreateLayout(config);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(CreateDisplayUnit(config, 160, 1, 0))];
        unit.Interface = 1;
        unit.Port = 3;  // COM4 of interface 1
        ResourceDevice& d = config.devices[static_cast<std::size_t>(CreateResourceDevice(config))];
        d.Name = "Router";
        d.Type = 1;
        d.Interface = 0;
        // Ports count from zero, so 5 is COM6 and starts clear of the unit's COM4.
        d.Port = 5;
        d.flags = 0;
        dialog = std::make_unique<DevicePortSetupDialog>(config, 0, prompt, help);
    }
    template <typename T>
    T* Child(const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void PressOk() { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

    SystemConfig config;
    test_support::ScriptedPrompt prompt;
    HelpHost help;
    // Declared last so that it is destroyed first, while the configuration, prompt and help host
    // it was given still exist.
    std::unique_ptr<DevicePortSetupDialog> dialog;
};

TEST_F(PortSetupDialogTest, TheFieldsFollowTheTypeBox) {
    // isVisible is false for a child of a hidden window, so the field checks mean something only
    // once the dialog is shown.
    dialog->show();
    EXPECT_TRUE(Child<QComboBox>("Port")->isVisible());
    EXPECT_FALSE(Child<QComboBox>("SecondaryPort")->isVisible());
    Child<QComboBox>("Type")->setCurrentIndex(22);
    EXPECT_TRUE(Child<QComboBox>("SecondaryPort")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>("DeviceAddress")->isVisible());
    Child<QComboBox>("Type")->setCurrentIndex(2);
    EXPECT_FALSE(Child<QComboBox>("Port")->isVisible());
    EXPECT_TRUE(Child<QLineEdit>("IpAddress2")->isVisible());
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(help.topics, std::vector<int>{7502});
}

TEST_F(PortSetupDialogTest, ARefusedPortKeepsTheDialogOpenAndTheRecordAsItWas) {
    dialog->show();
    Child<QComboBox>("Port")->setCurrentIndex(3);  // the unit's COM4
    PressOk();
    EXPECT_TRUE(dialog->isVisible());
    // Rejected is also a fresh QDialog's result, so this shows only that OK did not accept.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].text.substr(0, 50), "COM4 is assigned to control remote display units.\n");
    EXPECT_EQ(config.devices[0].Port, 5);

    Child<QComboBox>("Port")->setCurrentIndex(8);
    Child<QComboBox>("Format")->setCurrentIndex(4);
    PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(config.devices[0].Port, 8);
    EXPECT_EQ(config.devices[0].Format, 4);
    EXPECT_EQ(config.devices[0].flags & record_mark::kSend, record_mark::kSend);
}

}  // namespace
}  // namespace lumicast::ui
