/*
 * Drives the interconnections dialog through its widgets and checks the records, marks and
 * messages it leaves behind. The fixture fills a configuration with devices, items and
 * interconnection records, wipes the marks that filling may have left, and then builds the dialog
 * on it. The helpers find widgets by object name, click or type, and answer the nested naming
 * dialog from a timer. The tests then search the same configuration for the changed records and
 * ask the scripted prompt which refusals were shown.
 */
#include "lumicast/ui/interconnections_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dialog_test_support.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

using testing::HelpHost;

// The longest names make the longest end: 26 + 2 + 26 characters.
const std::string kLongDevice(26, 'D');
const std::string kLongItem(26, 'I');
const std::string kLongEnd = kLongDevice + "::" + kLongItem;

class InterconnectionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        AddDevice("R1", {"CAM1", "CAM2"});
        AddDevice("R10", {"CAM1"});
        AddDevice(kLongDevice.c_str(), {kLongItem.c_str()});
        // A head carries the kHead bit and keeps its origin in Connect; an end has type 0 and
        // belongs to the head whose Name it shares. LINK thus starts with one end, R1::CAM1, and
        // OTHER with none.
        AddRecord("LINK", interconnection_type::kHead, "R1::CAM2");
        AddRecord("LINK", 0, "R1::CAM1");
        AddRecord("OTHER", interconnection_type::kHead, "");
        // Flags and change bits are cleared after the records are made, so a kSend mark or a
        // change bit seen later comes from the dialog.
        for (Interconnection& r : config.interconnections) r.flags = 0;
        config.runtime.changes.clearAll();
        dialog = std::make_unique<InterconnectionsDialog>(config, prompt, names, help);
        dialog->show();
    }
    void AddDevice(const char* name, std::initializer_list<const char*> items) {
        // Taken before the device is appended, so the old size is the new device's index, which
        // its items store: R1 is 0, R10 is 1.
        const auto device = static_cast<std::uint32_t>(config.devices.size());
        config.devices.emplace_back().Name = name;
        for (const char* item : items) {
            ResourceItem& i = config.items.emplace_back();
            i.Resource = device;
            i.Name = item;
        }
    }
    void AddRecord(const char* name, std::uint8_t type, const char* connect) {
        Interconnection& r = config.interconnections.emplace_back();
        r.Name = name;
        r.Type = type;
        r.Connect = connect;
    }
    template <typename T>
    T* Child(const char* name) {
        // The match is on object name and widget type together, so renaming a widget in the dialog
        // or changing its class breaks these helpers.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* name) { Child<QPushButton>(name)->click(); }
    void TypeInto(const char* combo, const std::string& text) {
        Child<QComboBox>(combo)->lineEdit()->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
    }
    // Clicks the button that opens the naming dialog and answers it with each
    // text in turn (OK after each), then Cancel if it is still open.
    void Name(const char* button, std::vector<std::string> texts) {
        QTimer poll;
        poll.setInterval(5);
        std::size_t next = 0;
        // The naming dialog runs its own event loop inside Click, so the answers must come from a
        // timer started beforehand. The captures by reference stay valid because Click returns
        // after that loop has ended.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* rename = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!rename || rename->objectName() != QStringLiteral("RenameDlg")) return;
            auto* edit = rename->findChild<QLineEdit*>(QStringLiteral("Name"));
            auto* box = rename->findChild<QDialogButtonBox*>();
            if (next == texts.size()) {
                poll.stop();
                box->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            // Read before the text is overwritten: the first entry is what the dialog proposed, a
            // later one is the refused text it kept. Answering OTHER and then FEED to a rename of
            // LINK records LINK, OTHER.
            proposed.push_back(edit->text().toStdString());
            edit->setText(QString::fromLatin1(texts[next].data(), qsizetype(texts[next].size())));
            ++next;
            box->button(QDialogButtonBox::Ok)->click();
            // A refused text leaves the dialog open, and the next tick goes on with the next text
            // or with Cancel.
            if (!rename->isVisible()) poll.stop();
        });
        poll.start();
        Click(button);
    }
    // Here nullopt leaves a field out of the search. The result is an index, or -1 when nothing
    // matches, and removals shift indexes, so the tests search again after changes.
    int Head(const char* name) { return FindInterconnection(config, name, std::nullopt, interconnection_type::kHead); }
    int End(const std::string& connect) { return FindInterconnection(config, std::nullopt, connect, 0); }
    std::string Message(int id) { return std::string(str::Text(id)); }

    SystemConfig config;
    test_support::ScriptedPrompt prompt;
    app::AddedNames names;
    HelpHost help;
    std::unique_ptr<InterconnectionsDialog> dialog;
    std::vector<std::string> proposed;
};

TEST_F(InterconnectionsDialogTest, AddEndTakesOnlyNewEndsOfExistingItems) {
    struct Case {
        std::string text;
        int refusal;  // string id, 0 when the end is added
    };
    // The cases share one dialog, so accepted ends pile up. R10::CAM2 is refused although R1 has a
    // CAM2: the item must belong to the named device.
    const Case cases[] = {
        {"", str::kBadInterconnectionEnd},
        {"R1 CAM2", str::kBadInterconnectionEnd},
        {"R9::CAM1", str::kBadInterconnectionEnd},  // no such device
        {"R1::CAM9", str::kBadInterconnectionEnd},  // no such item
        {"R10::CAM2", str::kBadInterconnectionEnd},
        {"R1::CAM1", str::kInterconnectionExists},
        {"R10::CAM1", 0},
        {kLongEnd, 0},  // the full 54 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t records = config.interconnections.size();
        const std::size_t boxes = prompt.asked().size();
        TypeInto("Ends", c.text);
        Click("AddEnd");
        if (c.refusal != 0) {
            ASSERT_EQ(prompt.asked().size(), boxes + 1);
            EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
            EXPECT_EQ(prompt.asked().back().text, Message(c.refusal));
            EXPECT_EQ(config.interconnections.size(), records);
            continue;
        }
        EXPECT_EQ(prompt.asked().size(), boxes);
        // Checked against 0 before the cast, since -1 as an unsigned index would point far outside
        // the vector.
        const int end = End(c.text);
        ASSERT_GE(end, 0);
        const Interconnection& r = config.interconnections[static_cast<std::size_t>(end)];
        EXPECT_EQ(r.Name.str(), "LINK");
        EXPECT_EQ(r.flags & record_mark::kSend, record_mark::kSend);
        EXPECT_EQ(Child<QComboBox>("Ends")->currentText().toStdString(), c.text);
    }
    EXPECT_TRUE(config.runtime.changes.test(Change::Interconnections));
}

TEST_F(InterconnectionsDialogTest, AddRefusesEmptyAndTakenNamesAndEditsTheNewHead) {
    TypeInto("Name", "");
    Click("Add");
    TypeInto("Name", "OTHER");
    Click("Add");
    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{Message(str::kInterconnectionNameEmpty),
                                                        Message(str::kInterconnectionNameNotUnique)}));
    TypeInto("Name", "STUDIO");
    Click("Add");
    const int head = Head("STUDIO");
    ASSERT_GE(head, 0);
    EXPECT_EQ(Child<QComboBox>("Name")->currentText(), QStringLiteral("STUDIO"));

    // Types 55 characters; the stored origin must be the first 54, without the X.
    QTest::keyClicks(Child<QLineEdit>("Origin"), QString::fromStdString(kLongEnd + "X"));
    Child<QRadioButton>("NextToAir")->click();
    // Found again although its type is now kHead | 2, so the search goes by the head bit and not
    // by the whole type value.
    const Interconnection& r = config.interconnections[static_cast<std::size_t>(Head("STUDIO"))];
    EXPECT_EQ(r.Connect.str(), kLongEnd);
    EXPECT_EQ(r.Type, interconnection_type::kHead | 2);
    EXPECT_EQ(r.flags & record_mark::kSend, record_mark::kSend);

    Click("Help");
    EXPECT_EQ(help.topics, std::vector<int>{5500});
}

TEST_F(InterconnectionsDialogTest, RenameCarriesTheEndsAndCloseMarksTheOldNameForRemoval) {
    Child<QComboBox>("Name")->setCurrentIndex(0);
    Name("Rename", {"OTHER", "FEED"});  // a taken name first
    ASSERT_EQ(proposed, (std::vector<std::string>{"LINK", "OTHER"}));
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{Message(str::kInterconnectionNameNotUnique)});
    EXPECT_EQ(Head("LINK"), -1);
    ASSERT_GE(Head("FEED"), 0);
    // The end is looked up by what it connects, because its Name is expected to have changed along
    // with the head's.
    const int end = End("R1::CAM1");
    ASSERT_GE(end, 0);
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(end)].Name.str(), "FEED");
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(end)].flags & record_mark::kSend, record_mark::kSend);

    Click("Close");
    EXPECT_FALSE(dialog->isVisible());
    // The renamed head lives on as FEED, so the old name has to be marked in the retired records.
    // Ends called LINK are skipped; the head itself must carry the mark.
    bool oldMarked = false;
    for (const Interconnection& r : config.retired.interconnections)
        if (r.Name == "LINK" && (r.Type & interconnection_type::kHead) != 0)
            oldMarked = (r.flags & record_mark::kRemoval) != 0;
    EXPECT_TRUE(oldMarked);
}

TEST_F(InterconnectionsDialogTest, ReplaceEndTakesALongEndOfAnExistingItem) {
    Child<QComboBox>("Name")->setCurrentIndex(0);
    // R9 does not exist, so the first answer is refused and the dialog stays open for the second.
    Name("ReplaceEnd", {"R9::CAM1", kLongEnd});
    EXPECT_EQ(proposed.front(), "R1::CAM1");
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{Message(str::kBadInterconnectionEnd)});
    EXPECT_EQ(End("R1::CAM1"), -1);
    EXPECT_GE(End(kLongEnd), 0);

    // Nothing is selected by hand: the replaced end is still the current one in the list, and
    // removing it empties the list.
    Click("RemoveEnd");
    EXPECT_EQ(End(kLongEnd), -1);
    EXPECT_EQ(Child<QComboBox>("Ends")->count(), 0);
    Click("RemoveEnd");  // nothing selected
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(InterconnectionsDialogTest, RemoveTakesTheHeadWithItsEnds) {
    Child<QComboBox>("Name")->setCurrentIndex(0);
    Click("Remove");
    EXPECT_EQ(Head("LINK"), -1);
    EXPECT_EQ(End("R1::CAM1"), -1);
    // Three records were set up; the LINK head and its one end go, which leaves the head of OTHER.
    ASSERT_EQ(config.interconnections.size(), 1u);
    EXPECT_EQ(Child<QComboBox>("Name")->currentText(), QStringLiteral("OTHER"));
    EXPECT_TRUE(config.runtime.changes.test(Change::Interconnections));
}

}  // namespace
}  // namespace lumicast::ui
