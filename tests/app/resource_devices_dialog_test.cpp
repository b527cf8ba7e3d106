// Configure Resource Devices and Resource Output Control through their real
// widgets; nested dialogs are answered as they open.

#include "lumicast/ui/resource_devices_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dialog_test_support.h"
#include "editor_fixture.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/resource_type_names.h"
#include "lumicast/ui/naming_dialog.h"
#include "lumicast/ui/resource_output_dialog.h"

namespace lumicast::ui {
namespace {

using testing::Child;
using testing::HelpHost;
using testing::WhenModal;

// Answers the naming dialog: its proposal is kept in proposed, then text is
// typed and OK pressed (a refused name leaves it open: it is cancelled then).
void AnswerNaming(const std::string& text, std::string* proposed = nullptr) {
    // The lambda runs only after AnswerNaming has returned, so it captures text by value. The
    // string behind proposed is not copied and must outlive the Click that opens the dialog.
    WhenModal("RenameDlg", [text, proposed](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Name"));
        // Read before setText below, which would overwrite the proposal.
        if (proposed != nullptr) *proposed = edit->text().toStdString();
        edit->setText(QString::fromLatin1(text.c_str()));
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible()) d->reject();
    });
}

// Each test starts with R1 at index 0 and R10 at index 1, and with one item, CAM1, on R1. R1 is a
// prefix of R10, so code that compares only the start of a device name fails here.
class DevicesDialogTest : public app::testing::EditorFixture {
protected:
    void SetUp() override {
        LoadBuiltinTypeNames(config.typeNames);
        for (const char* n : {"R1", "R10"}) AddDevice(n);
        AddItem(0, "CAM1", "CAM1");
        // Cleared last, so that a change mark found by a test was set after SetUp and not by
        // building these records.
        config.runtime.changes.clearAll();
    }
    // Returns the index of the new device, which AddItem takes as its device argument. Only the
    // record's flags are reset: a test that calls this after SetUp and then checks
    // config.runtime.changes has to clear that itself.
    int AddDevice(const char* name) {
        const int d = CreateResourceDevice(config);
        config.devices[static_cast<std::size_t>(d)].Name = name;
        config.devices[static_cast<std::size_t>(d)].flags = 0;
        return d;
    }
    int AddItem(int device, const char* name, const char* shortName) {
        const int i = CreateResourceItem(config, item_type::kSource, device);
        // Taken after the creation, since adding an item can move the others in memory and leave
        // an earlier reference dangling.
        ResourceItem& it = config.items[static_cast<std::size_t>(i)];
        it.Name = name;
        it.Short = shortName;
        it.flags = 0;
        return i;
    }
    // Tests add their extra records before this call, so the dialog starts from the complete
    // configuration.
    void Open() {
        dialog = std::make_unique<ResourceDevicesDialog>(ctx, help);
        dialog->show();
    }
    void Click(const char* button) { Child<QPushButton>(dialog.get(), button)->click(); }
    QComboBox* Box(const char* name) { return Child<QComboBox>(dialog.get(), name); }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(dialog.get(), name); }
    // Needs at least one recorded prompt, because back() on an empty list is undefined.
    const std::string& LastText() { return prompt.asked().back().text; }

    HelpHost help;
    // Declared after help and so destroyed before it, which keeps the host alive for as long as
    // the dialog that was given it.
    std::unique_ptr<ResourceDevicesDialog> dialog;
};

TEST_F(DevicesDialogTest, AddRefusesAnEmptyOrTakenNameAndElseCreatesTheDeviceOfTheTypeShown) {
    Open();
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"", "Please supply a name for the resource device."},
                          Case{"R10", "Please supply a unique name for the resource device."}}) {
        Box("Name")->setEditText(QString::fromLatin1(c.typed));
        Click("Add");
        // Stops the test here if nothing was asked, since the next two lines read the last prompt.
        ASSERT_FALSE(prompt.asked().empty()) << c.typed;
        EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
        EXPECT_EQ(LastText(), c.message);
        EXPECT_EQ(config.devices.size(), 2u);
    }
    Box("Type")->setCurrentIndex(5);
    Box("Name")->setEditText(QStringLiteral("VTR"));
    Click("Add");
    ASSERT_EQ(config.devices.size(), 3u);
    EXPECT_EQ(config.devices[2].Name, "VTR");
    EXPECT_EQ(config.devices[2].Type, 5);
    EXPECT_TRUE(config.devices[2].flags & record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));
    // The new device went to the end of the list, at index 2, and the Name box has moved on to it.
    EXPECT_EQ(Box("Name")->currentIndex(), 2);
}

TEST_F(DevicesDialogTest, RenameRewritesOnlyTheConnectsOfThatDevice) {
    // Only the text before the "::" may decide. R1::CAM1 becomes R9::CAM1, while R10::CAM1 keeps
    // both its text and its cleared flags.
    for (const char* connect : {"R1::CAM1", "R10::CAM1"}) {
        Interconnection& r = config.interconnections[static_cast<std::size_t>(CreateInterconnection(config))];
        r.Name = "Link";
        r.Type = 0;
        r.Connect = connect;
        r.flags = 0;
    }
    Open();
    // The answer has to be in place before the Click, which comes back only once the nested dialog
    // has closed.
    AnswerNaming("R9");
    Click("Rename");
    EXPECT_EQ(config.devices[0].Name, "R9");
    EXPECT_EQ(Box("Name")->itemText(0), QStringLiteral("R9"));
    EXPECT_EQ(config.interconnections[0].Connect, "R9::CAM1");
    EXPECT_TRUE(config.interconnections[0].flags & record_mark::kSend);
    EXPECT_EQ(config.interconnections[1].Connect, "R10::CAM1");
    EXPECT_EQ(config.interconnections[1].flags, 0);
    EXPECT_TRUE(config.runtime.changes.test(Change::Interconnections));

    // A taken name is refused in the naming dialog and nothing changes.
    AnswerNaming("R10");
    Click("Rename");
    EXPECT_EQ(LastText(), "Please supply a unique name for the resource device.");
    EXPECT_EQ(config.devices[0].Name, "R9");
}

TEST_F(DevicesDialogTest, RemoveAsksThenTakesItemsAndOutputsAndRenumbersTheRest) {
    AddDevice("R2");
    AddItem(2, "VT1", "");
    const int o = CreateResourceOutput(config);
    config.outputs[static_cast<std::size_t>(o)].Resource = 2;
    Open();
    // Answers are used up in the order of the questions: No for R1, then Yes for R10.
    prompt.script({Answer::No, Answer::Yes});
    Click("Remove");  // R1, answered No
    EXPECT_EQ(config.devices.size(), 3u);
    Box("Name")->setCurrentIndex(1);
    Click("Remove");  // R10, answered Yes
    ASSERT_EQ(prompt.questions(), 2);
    EXPECT_EQ(prompt.asked().back().caption, Caption::Confirm);
    EXPECT_EQ(prompt.asked().back().buttons, Buttons::YesNo);
    EXPECT_EQ(LastText(), "Remove resource device \"R10\" from the system?");
    ASSERT_EQ(config.devices.size(), 2u);
    // Resource is an index into the devices. Removing R10 at index 1 moves R2 from 2 to 1, so VT1
    // and the output must follow from 2 to 1 or they would point past the end.
    EXPECT_EQ(config.items[1].Resource, 1u);
    EXPECT_EQ(config.outputs[0].Resource, 1u);
    EXPECT_EQ(Box("Name")->currentText(), QStringLiteral("R2"));  // the one now at that position
    EXPECT_EQ(Box("ItemName")->currentText(), QStringLiteral("VT1"));
}

TEST_F(DevicesDialogTest, ChoosingATypeStoresItAndMarksTheDevice) {
    Open();
    QComboBox* type = Box("Type");
    type->setFocus();
    // A real key press makes QComboBox emit activated, which setCurrentIndex does not. Down goes
    // from index 0 to 1, and that index is stored as the type.
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(config.devices[0].Type, 1);
    EXPECT_TRUE(config.devices[0].flags & record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));
}

TEST_F(DevicesDialogTest, ItemFieldEditsAreStoredAtOnceWithTheirMarks) {
    Open();
    ResourceItem& it = config.items[0];
    QTest::keyClicks(Edit("LongName"), "Camera");
    EXPECT_EQ(it.Long, "Camera");
    EXPECT_EQ(it.flags, record_mark::kSend | record_mark::kSendItem);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceItems));

    // Emptied first, so the typed digits stand alone instead of joining the old value.
    Edit("Priority")->clear();
    QTest::keyClicks(Edit("Priority"), "300");
    // 300 is held at 255; merely cutting it to eight bits would have given 44.
    EXPECT_EQ(it.Priority, 255);
    Child<QCheckBox>(dialog.get(), "Destination")->click();
    // Type is a set of bits: ticking Destination adds its bit beside Source, and the next click
    // takes only the Source bit away.
    EXPECT_EQ(it.Type, item_type::kSource | item_type::kDestination);
    Child<QCheckBox>(dialog.get(), "Source")->click();
    EXPECT_EQ(it.Type, item_type::kDestination);
    QComboBox* styleA = Box("StyleA");
    styleA->setFocus();
    QTest::keyClick(styleA, Qt::Key_Up);
    EXPECT_EQ(it.StyleA, 0);  // from Secondary up to Primary
    EXPECT_EQ(it.Long, "Camera");
}

TEST_F(DevicesDialogTest, AddItemNumbersTheNameAndTheShortNameOfASeries) {
    Open();
    std::string proposed;
    AnswerNaming("CAM2", &proposed);
    Click("AddItem");
    // The proposal continues from CAM1, the item shown, by raising its number from 1 to 2.
    EXPECT_EQ(proposed, "CAM2");
    ASSERT_EQ(config.items.size(), 2u);
    const ResourceItem& it = config.items[1];
    EXPECT_EQ(it.Name, "CAM2");
    // Never typed: the short name is counted up from CAM1 in the same way.
    EXPECT_EQ(it.Short, "CAM2");
    EXPECT_EQ(it.Resource, 0u);
    EXPECT_EQ(it.Type, item_type::kSource);
    EXPECT_EQ(it.flags & (record_mark::kSend | record_mark::kSendItem), record_mark::kSend | record_mark::kSendItem);
    EXPECT_EQ(ctx.ui.addedNames.last[static_cast<std::size_t>(app::NamingKind::ItemAdd)], "CAM2");
    EXPECT_EQ(Box("ItemName")->currentText(), QStringLiteral("CAM2"));
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceItems));

    AnswerNaming("CAMX");
    // Acts on the item shown, which is the one just added at index 1, and so does RemoveItem
    // below.
    Click("RenameItem");
    EXPECT_EQ(config.items[1].Name, "CAMX");
    Click("RemoveItem");
    EXPECT_EQ(config.items.size(), 1u);
}

TEST_F(DevicesDialogTest, CloseMarksTheCopiesOfRecordsThatAreGone) {
    AddItem(1, "VT1", "");
    Open();
    Box("ItemName")->setCurrentIndex(0);
    Click("RemoveItem");  // CAM1 of R1
    Box("Name")->setCurrentIndex(1);
    prompt.script({Answer::Yes});
    Click("Remove");  // R10 with VT1
    Click("Close");
    // The copies keep the order and number of the records at opening, even though only R1 is left
    // in the live list. R1 is still found and stays unmarked; CAM1 was removed by itself and VT1
    // went with R10.
    ASSERT_EQ(config.retired.devices.size(), 2u);
    EXPECT_FALSE(config.retired.devices[0].flags & record_mark::kRemoval);
    EXPECT_TRUE(config.retired.devices[1].flags & record_mark::kRemoval);
    ASSERT_EQ(config.retired.items.size(), 2u);
    EXPECT_TRUE(config.retired.items[0].flags & record_mark::kRemoval);
    EXPECT_TRUE(config.retired.items[1].flags & record_mark::kRemoval);
}

TEST_F(DevicesDialogTest, HelpAndOutputCtrlOpenTheirPages) {
    Open();
    Click("Help");
    Box("Name")->setCurrentIndex(1);
    WhenModal("OutputCtrlDlg", [](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("Resource"))->currentText(), QStringLiteral("R10"));
        d->findChild<QPushButton*>(QStringLiteral("Help"))->click();
        d->accept();
    });
    Click("OutputCtrl");
    // Comparing the whole list also proves the order: the devices dialog's topic first, then the
    // one from the nested output dialog, which reports to the same host.
    EXPECT_EQ(help.topics, (std::vector<int>{5300, 5400}));
}

TEST_F(DevicesDialogTest, OutputControlAddsStoresTheControlAndRemoves) {
    // Opened directly on device index 1, R10, which is why the added output has Resource 1.
    ResourceOutputDialog out(ctx, help, 1);
    out.show();
    AnswerNaming("Tally");
    Child<QPushButton>(&out, "Add")->click();
    ASSERT_EQ(config.outputs.size(), 1u);
    EXPECT_EQ(config.outputs[0].Name, "Tally");
    EXPECT_EQ(config.outputs[0].Resource, 1u);
    // Adding leaves marks of its own; without this reset the checks below could pass even if
    // typing marked nothing.
    config.outputs[0].flags = 0;
    config.runtime.changes.clearAll();

    QLineEdit* control = Child<QLineEdit>(&out, "Control");
    EXPECT_EQ(control->maxLength(), 476);
    QTest::keyClicks(control, "AC(85)");
    EXPECT_EQ(config.outputs[0].Control, "AC(85)");
    EXPECT_TRUE(config.outputs[0].flags & record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceOutputs));

    Child<QPushButton>(&out, "Remove")->click();
    EXPECT_TRUE(config.outputs.empty());
    // With the last output gone there is nothing left to remove, so the button is disabled.
    EXPECT_FALSE(Child<QPushButton>(&out, "Remove")->isEnabled());
}

}  // namespace
}  // namespace lumicast::ui
