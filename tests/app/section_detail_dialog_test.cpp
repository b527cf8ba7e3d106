// The section detail dialog through its real widgets: it opens on what the
// section's Control says, and OK stores what the controls say.

#include "lumicast/ui/section_detail_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dialog_test_support.h"
#include "editor_fixture.h"
#include "lumicast/model/marks.h"

namespace lumicast::ui {
namespace {

using testing::HelpHost;

namespace format = app::section_format;

// Each test builds a configuration, stores or sets a section's Control, opens a dialog on it,
// works the widgets and then reads the Control back through the helpers here.
class SectionDetailDialogTest : public app::testing::EditorFixture {
protected:
    void SetUp() override {
        const int d = CreateResourceDevice(config);
        config.devices[static_cast<std::size_t>(d)].Name = "Resource Device 1";
        // One name has a space and the other has none, so a stored destination can be checked both
        // quoted and bare.
        for (const char* name : {"VTR1", "VTR 2"})
            config.items[static_cast<std::size_t>(CreateResourceItem(config, item_type::kDestination, d))].Name = name;
        // A source on the same device. The destination list in the dialog must leave it out, which
        // the item count in the originating source test depends on.
        config.items[static_cast<std::size_t>(CreateResourceItem(config, item_type::kSource, d))].Name = "CAM1";
    }
    // The section as the console holds it after a generation.
    void Store(int u, int s, const app::SectionFormatSettings& settings) {
        // ASSERT in a helper returns from the helper only, so the test body still runs on after a
        // failed store.
        ASSERT_EQ(app::ApplySectionFormat(compiler, u, s, settings), app::Outcome::Done);
        // Marks made by this store are wiped, so a Units or GlobalMessages mark seen later comes
        // from the dialog's OK.
        config.runtime.changes.clearAll();
    }
    // A second call replaces the dialog, so one test can open several in turn. Each new one reads
    // the section afresh.
    void Open(int u = 0, int s = 0) {
        dialog = std::make_unique<SectionDetailDialog>(ctx, help, u, s);
        dialog->show();
    }
    template <typename T>
    T* Child(const char* name) {
        // Finds a widget by its Qt object name. Tests that expect a widget to be absent call
        // findChild directly and compare with nullptr.
        return testing::Child<T>(dialog.get(), name);
    }
    bool Checked(const char* radio) { return Child<QRadioButton>(radio)->isChecked(); }
    // Radio buttons and push buttons both derive from QAbstractButton, so one helper serves both.
    void Click(const char* name) { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }
    void Ok() { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
    // Replaces the text of a line edit by typing.
    static void Type(QLineEdit* edit, const char* text) {
        // Real key events are used instead of setText, so the edit's maximum length and its
        // textEdited signal behave as for a user. The Delete key empties the field even when the
        // new text is empty.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Callers give the unit first, while section() takes the section first and the unit second,
    // hence the swapped arguments.
    std::string Control(int u = 0, int s = 0) { return std::string(section(s, u).Control.view()); }
    std::string Global(const char* name) {
        const int at = FindMessageIn(config.globalMessages, name);
        // The marker text keeps a message that does not exist apart from one whose text is empty.
        return at < 0 ? std::string("(none)") : config.globalMessages[static_cast<std::size_t>(at)].text.str();
    }

    // Declared before the dialog and so destroyed after it, because the dialog is constructed with
    // this host.
    HelpHost help;
    std::unique_ptr<SectionDetailDialog> dialog;
};

app::SectionFormatSettings Fixed(const char* text, int justify, int characterSet, app::SectionColour colour) {
    app::SectionFormatSettings s;
    s.format = format::kFixedMessage;
    s.justify = justify;
    s.characterSet = characterSet;
    s.colour = colour;
    s.text = text;
    return s;
}

TEST_F(SectionDetailDialogTest, FixedMessageOpensOnTheControlAndStoresTheEdits) {
    // Justify 1 shows as Centre, character set 1 as LargeProportional, and Red is written as
    // AC(85).
    Store(0, 1, Fixed("ON AIR", 1, 1, app::SectionColour::Red));
    ASSERT_EQ(Control(0, 1), "AJ(1)AF(1)AC(85)\"ON AIR\"");
    Open(0, 1);
    EXPECT_EQ(dialog->windowTitle(), "Fixed message");
    EXPECT_EQ(Child<QLabel>("UnitName")->text(), "Display Unit 1");
    // Sections are numbered from 0 in the code and from 1 on screen.
    EXPECT_EQ(Child<QLabel>("SectionNumber")->text(), "Section 2");
    for (const char* on : {"Centre", "LargeProportional", "Red"}) EXPECT_TRUE(Checked(on)) << on;
    for (const char* off : {"Left", "LargeFixed", "Default", "Green"}) EXPECT_FALSE(Checked(off)) << off;
    QLineEdit* text = Child<QLineEdit>("Message");
    EXPECT_EQ(text->text(), "ON AIR");
    // findChild also finds hidden widgets, so a null result means the controls of other formats
    // were not created at all.
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("MessageName")), nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("Device")), nullptr);

    // The edit takes what the template leaves room for.
    EXPECT_EQ(text->maxLength(), 476 - 18);
    // Default writes no AC part on this unit, so the limit must grow by 6 as soon as the colour
    // changes.
    Click("Default");
    EXPECT_EQ(text->maxLength(), 476 - 12);
    Click("Amber");
    Click("Right");
    Click("SmallProportional");
    Type(text, "IT'S (LIVE), 9");
    Ok();
    EXPECT_TRUE(dialog->stored());
    EXPECT_EQ(Control(0, 1), "AJ(2)AF(3)AC(255)\"IT'S (LIVE), 9\"");
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    // Each section has its own contents bit, shifted left by the section index.
    EXPECT_NE(unit(0).PendingMask & (pending::kContents << 1), 0u);
}

TEST_F(SectionDetailDialogTest, OkWithoutEditsKeepsEveryGeneratedControl) {
    app::SectionFormatSettings user;
    user.format = format::kUserSelected;
    // The fields are name, text and tally address. The address stays empty for user selected
    // messages.
    user.messages = {{"A", "ONE", ""}, {"B B", "TWO", ""}};
    app::SectionFormatSettings tally = user;
    tally.format = format::kTallySelected;
    tally.messages = {{"A", "ONE", "3"}, {"B", "TWO", "*new*"}, {"C", "THREE", "7"}};
    app::SectionFormatSettings primary;
    primary.format = format::kPrimarySource;
    primary.device = "Resource Device 1";
    // NAME() is a function call to the evaluator, so it has to survive as a destination without
    // being quoted.
    primary.destination = "NAME()";
    app::SectionFormatSettings combined = primary;
    combined.format = format::kCombinedSources;
    combined.destination = "VTR 2";
    combined.colour = app::SectionColour::Green;
    const app::SectionFormatSettings cases[] = {Fixed("ON AIR", 0, 0, app::SectionColour::Default),
                                                Fixed("12\" MON", 3, 2, app::SectionColour::Amber),
                                                user,
                                                tally,
                                                primary,
                                                combined};
    // Type 1 is tri-colour and type 2 single-colour, where the generator also writes lamp text
    // around the section.
    for (int type : {1, 2}) {
        SetUnitType(unit(0), type);
        for (const app::SectionFormatSettings& s : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " format " << s.format);
            Store(0, 0, s);
            const std::string generated = Control();
            // The second pass opens on what the first one stored, so a small change on every OK
            // would show up here.
            for (int again = 0; again < 2; ++again) {
                Open();
                Ok();
                EXPECT_TRUE(dialog->stored());
                EXPECT_EQ(Control(), generated);
            }
        }
    }
}

TEST_F(SectionDetailDialogTest, UserSelectedMessagesAreAddedEditedAndRemoved) {
    app::SectionFormatSettings s;
    s.format = format::kUserSelected;
    s.messages = {{"A", "ONE", ""}, {"B", "TWO", ""}};
    Store(0, 0, s);
    // The selection belongs to one section, so the evaluator is pointed at it first. The value
    // counts from 0, so 1 selects B.
    compiler.eval.unit = 0;
    compiler.eval.section = 0;
    (void)language::EvaluateText(compiler.eval, "SV(*$1,1)");
    Open();
    EXPECT_EQ(dialog->windowTitle(), "User selected message");
    auto* names = Child<QComboBox>("MessageName");
    QLineEdit* text = Child<QLineEdit>("Message");
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("TallyAddress")), nullptr);
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), "B");  // the selection "*$1" holds
    EXPECT_EQ(text->text(), "TWO");

    // A name already in the list beeps and adds nothing.
    Type(names->lineEdit(), "A");
    Click("Add");
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(names->count(), 2);

    Type(names->lineEdit(), "Third One");
    Click("Add");
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->currentText(), "Third One");
    EXPECT_EQ(text->text(), "*new*");
    EXPECT_EQ(text->selectedText(), "*new*");
    // Typed without clearing the field first. This works only because Add leaves the placeholder
    // fully selected.
    QTest::keyClicks(text, QStringLiteral("THREE"));  // replaces the selection

    // Moving to another entry must keep the text just typed for the third one, as the stored
    // Control shows at the end.
    names->setCurrentIndex(0);
    EXPECT_EQ(text->text(), "ONE");
    Type(text, "UNO");
    names->setCurrentIndex(1);
    Click("Remove");  // B goes, A is selected
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), "A");
    EXPECT_EQ(text->text(), "UNO");
    Ok();
    // The remaining entries are renumbered without a gap: Third One was third and is stored as
    // #1#2, with a count of 2.
    EXPECT_EQ(Control(), "AJ(0)AF(0)SV(*#1#0,2)ON(V(*$1),\"UNO\",\"THREE\")SV(*#1#1,\"A\")SV(*#1#2,\"Third One\")");
}

TEST_F(SectionDetailDialogTest, TallySelectedMessagesKeepTheirAddresses) {
    app::SectionFormatSettings s;
    s.format = format::kTallySelected;
    s.messages = {{"A", "ONE", "3"}, {"B", "TWO", "7"}};
    Store(0, 0, s);
    Open();
    auto* names = Child<QComboBox>("MessageName");
    QLineEdit* address = Child<QLineEdit>("TallyAddress");
    EXPECT_EQ(names->currentText(), "A");
    EXPECT_EQ(address->text(), "3");
    names->setCurrentIndex(1);
    EXPECT_EQ(address->text(), "7");
    Type(names->lineEdit(), "C");
    Click("Add");
    // Add gives the address the same placeholder as the text. It is left alone here and stored as
    // IV(*new*), so the third entry has a place in the address list.
    EXPECT_EQ(address->text(), "*new*");
    QTest::keyClicks(Child<QLineEdit>("Message"), QStringLiteral("THREE"));
    Ok();
    EXPECT_EQ(Control(),
              "AJ(0)AF(0)SV(*#1#0,3)SV(!T,SUB(POS(1,IV(3)IV(7)IV(*new*),1),1))ON(V(!T),\"ONE\",\"TWO\",\"THREE\")SV(*#"
              "1#1,\"A\")SV(*#1#2,\"B\")SV(*#1#3,\"C\")");
}

TEST_F(SectionDetailDialogTest, OriginatingSourceListsDevicesAndDestinationsAndStoresTheSharedMessages) {
    section(0).Format = format::kPrimarySource;
    // Written directly, with a device and a destination that the configuration does not hold.
    SetSectionControl(section(0), "SV(!R,R9)SV(!D,\"STUDIO B\")FN(_SCF411A)AJ(0)AF(0)FN(_SCF411B)");
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Primary originating source");
    auto* device = Child<QComboBox>("Device");
    auto* destination = Child<QComboBox>("Destination");
    EXPECT_EQ(device->currentText(), "R9");
    // The unknown device shows as the current text but is not added to the list, unlike the
    // unknown destination below.
    ASSERT_EQ(device->count(), 1);
    EXPECT_EQ(device->itemText(0), "Resource Device 1");
    EXPECT_EQ(destination->currentText(), "STUDIO B");
    ASSERT_EQ(destination->count(), 3);  // the destinations, then the text read
    EXPECT_EQ(destination->itemText(1), "VTR 2");
    EXPECT_EQ(destination->itemText(2), "STUDIO B");
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("Message")), nullptr);

    device->setCurrentIndex(0);
    destination->setCurrentIndex(0);
    Ok();
    EXPECT_EQ(Control(),
              "SV(!R,\"Resource Device 1\")SV(!D,VTR1)FN(_SCF411A)AJ(0)AF(0)AC(ON(V(!C),85,255,170))FN(_SCF411B)");
    // Neither shared message was stored by this test, so OK has to create both along with the
    // Control.
    EXPECT_EQ(Global("_SCF411A"), "SV(!S,SRC(V(!R)::V(!D),0))SV(!C,IF(PGM(V(!S)),0,IF(PST(V(!S)),1,2)))");
    EXPECT_EQ(Global("_SCF411B"), "S(V(!S),A)");
    EXPECT_TRUE(config.runtime.changes.test(Change::GlobalMessages));
}

TEST_F(SectionDetailDialogTest, CustomShowsTheWholeControlWithTheChoicesAndHelpDisabled) {
    SetSectionControl(section(0), "AJ(1)IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1");
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Custom");
    QLineEdit* text = Child<QLineEdit>("Message");
    EXPECT_EQ(text->text(), "AJ(1)IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1");
    // A custom text carries its own AJ, AF and AC parts, so the choices have nothing to set.
    for (const char* group : {"CharacterSet", "Justify", "Colour"})
        EXPECT_FALSE(Child<QGroupBox>(group)->isEnabled()) << group;
    EXPECT_FALSE(Child<QPushButton>("Help")->isEnabled());
    Type(text, "AC(170)HELLO");
    Ok();
    EXPECT_EQ(Control(), "AC(170)HELLO");
}

TEST_F(SectionDetailDialogTest, HelpOpensTheTopicOfTheFormat) {
    // Custom is left out because its Help button is disabled. The host belongs to the fixture, so
    // the topics of all the dialogs collect in one list.
    for (int f = format::kFixedMessage; f < format::kCount; ++f) {
        section(0).Format = static_cast<std::uint32_t>(f);
        Open();
        Click("Help");
    }
    EXPECT_EQ(help.topics, (std::vector<int>{5130, 5140, 5150, 5160, 5170}));
}

TEST_F(SectionDetailDialogTest, OkRefusesATextHoldingBothQuotesAndStaysOpen) {
    Store(0, 0, Fixed("KEEP", 0, 0, app::SectionColour::Default));
    Open();
    // The text holds both kinds of quote, so neither kind can enclose it and no Control can be
    // written.
    Type(Child<QLineEdit>("Message"), "IT'S \"HOT\"");
    Ok();
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_FALSE(dialog->stored());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control(), "AJ(0)AF(0)\"KEEP\"");
}

// The entry point the unit dialog calls: modal, true only when OK stored.
TEST_F(SectionDetailDialogTest, RunReportsWhetherItStored) {
    Store(0, 2, Fixed("ON AIR", 0, 0, app::SectionColour::Default));
    // The rejected pass runs first because it expects the Control as stored, before the accepted
    // pass adds the colour.
    for (const bool ok : {false, true}) {
        // Queued before the call below blocks, so it runs inside the modal dialog's own event
        // loop.
        QTimer::singleShot(0, [ok] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(modal, nullptr);
            // Green is clicked in both passes, so the rejected one proves that an edit is dropped
            // and not merely missing.
            QTest::mouseClick(modal->findChild<QRadioButton*>(QStringLiteral("Green")), Qt::LeftButton);
            if (ok) {
                modal->accept();
            } else {
                modal->reject();
            }
        });
        EXPECT_EQ(RunSectionDetailDialog(ctx, help, 0, 2, nullptr), ok);
        EXPECT_EQ(Control(0, 2), ok ? "AJ(0)AF(0)AC(170)\"ON AIR\"" : "AJ(0)AF(0)\"ON AIR\"");
    }
}

}  // namespace
}  // namespace lumicast::ui
