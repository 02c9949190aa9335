// Control events: KeyDown, KeyPress and Change in order, key rules, key preview, Enter and Esc.
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window whose input controls write every event they raise into one log.
class frmKeys : public ui::Form
{
    Q_OBJECT

public:
    // Each watched control and the window append one line per event, and the tests compare the
    // whole list, so both the order and the count of events are checked; clearing it before an
    // action leaves only that action's events.
    QStringList log;
    // Hooks that a test sets for one case; they get the code by reference, so a hook can rewrite
    // the key or set it to 0, which the tests expect to cancel it.
    std::function<void(int &keyCode)> onKeyDown;
    std::function<void(int &keyAscii)> onKeyPress;
    // Run from Form_KeyDown and Form_KeyPress, which the key preview test expects to fire before
    // the control's own events.
    std::function<void(int &keyCode)> onFormKeyDown;
    std::function<void(int &keyAscii)> onFormKeyPress;

    ui::Control<ui::TextBox> txtCode {this, "txtCode"};
    ui::Control<ui::TextBox> txtName {this, "txtName"};
    ui::Control<ui::ComboBox> cboKind {this, "cboKind"};
    ui::Control<ui::MultiLineTextBox> txtNotes {this, "txtNotes"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};

protected:
    // Only txtCode, cboKind and txtNotes are watched; txtName raises nothing into the log, and
    // cmdSave logs only its click.
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(txtCode.bind(new ui::TextBox(content)));
        watch(txtCode.peek());
        layout->addWidget(txtName.bind(new ui::TextBox(content)));
        auto *kind = cboKind.bind(new ui::ComboBox(content));
        kind->setEditable(true);
        kind->addItems({"ROUTINE", "STAT"});
        // The edit text starts empty, so typing "a" logs "Change A" rather than the text of an
        // item.
        kind->setEditText(QString());
        layout->addWidget(kind);
        watch(kind);
        // The current text is logged with the click, so choosing item 1 logs "Click STAT".
        connect(kind, &ui::ComboBox::Click, this, [this] { log << "Click " + cboKind->text(); });
        layout->addWidget(txtNotes.bind(new ui::MultiLineTextBox(content)));
        watch(txtNotes.peek());
        auto *save = cmdSave.bind(new QPushButton("&Save", content));
        layout->addWidget(save);
        connect(save, &QPushButton::clicked, this, [this] { log << "cmdSave_Click"; });
    }
    // The shift state is logged as a number, so Shift held with F12 logs "Form_KeyDown 123 1".
    void Form_KeyDown(int &keyCode, int shift) override
    {
        log << QStringLiteral("Form_KeyDown %1 %2").arg(keyCode).arg(shift);
        if (onFormKeyDown) {
            onFormKeyDown(keyCode);
        }
    }
    void Form_KeyPress(int &keyAscii) override
    {
        log << QStringLiteral("Form_KeyPress %1").arg(keyAscii);
        if (onFormKeyPress) {
            onFormKeyPress(keyAscii);
        }
    }

private:
    // A template, so the same three connections serve TextBox, ComboBox and MultiLineTextBox; each
    // control type must declare KeyDown, KeyPress and Change with these signatures.
    template<class Control> void watch(Control *control)
    {
        connect(control, &Control::KeyDown, this, ui::guarded(this, [this](int &keyCode, int shift) {
                    log << QStringLiteral("KeyDown %1 %2").arg(keyCode).arg(shift);
                    if (onKeyDown) {
                        onKeyDown(keyCode);
                    }
                }));
        connect(control, &Control::KeyPress, this, ui::guarded(this, [this](int &keyAscii) {
                    log << QStringLiteral("KeyPress %1").arg(keyAscii);
                    if (onKeyPress) {
                        onKeyPress(keyAscii);
                    }
                }));
        // The text is read after the change, so typing "a" after "x" logs "Change xa".
        connect(control, &Control::Change, this, [this, control] { log << "Change " + control->text(); });
    }
};

// One key typed into txtCode, with the text and caret it starts from, the rules and hooks in
// force, and the events and text expected.
struct KeyCase
{
    const char *name;
    QString before;
    int cursor; // caret position before the key
    Qt::Key key;
    // When this is non-zero, typeKey sends the character, so QTest produces typed text; otherwise
    // it sends the key itself.
    char character; // 0: a key that types nothing of its own
    ui::KeyRules rules;
    // Assigned to the form's hooks in every case; an empty function clears the hook left by the
    // case before.
    std::function<void(int &)> keyDown;
    std::function<void(int &)> keyPress;
    // The exact log; a case that expects no Change also expects the text to stay as it was.
    QStringList events;
    QString after;
};

const std::vector<KeyCase> &keyCases()
{
    // KeyDown reports the key and KeyPress the character: typing 'a' logs KeyDown 65 but KeyPress
    // 97, and the upper-case rule turns the KeyPress into 65.
    static const std::vector<KeyCase> cases = {
        {"typed key", "x", 1, Qt::Key_A, 'a', {}, {}, {}, {"KeyDown 65 0", "KeyPress 97", "Change xa"}, "xa"},
        {"upper-case rule",
         "x",
         1,
         Qt::Key_A,
         'a',
         ui::KeyRule::UpperCase,
         {},
         {},
         {"KeyDown 65 0", "KeyPress 65", "Change xA"},
         "xA"},
        {"handler upper-cases",
         "x",
         1,
         Qt::Key_A,
         'a',
         {},
         {},
         [](int &k) { k = ui::upperCaseKey(k); },
         {"KeyDown 65 0", "KeyPress 97", "Change xA"},
         "xA"},
        {"handler cancels",
         "x",
         1,
         Qt::Key_A,
         'a',
         {},
         {},
         [](int &k) { k = 0; },
         {"KeyDown 65 0", "KeyPress 97"},
         "x"},
        {"Backspace in place of a letter",
         "12",
         2,
         Qt::Key_Q,
         'q',
         {},
         {},
         [](int &k) { k = ui::vbKeyBack; },
         {"KeyDown 81 0", "KeyPress 113", "Change 1"},
         "1"},
        {"apostrophe to backquote",
         "O",
         1,
         Qt::Key_Apostrophe,
         '\'',
         ui::KeyRule::Backquote,
         {},
         {},
         {"KeyDown 222 0", "KeyPress 96", "Change O`"},
         "O`"},
        {"numeric swallows a letter", "1", 1, Qt::Key_A, 'a', ui::KeyRule::Numeric, {}, {}, {"KeyDown 65 0"}, "1"},
        {"numeric passes a sign",
         "1",
         1,
         Qt::Key_Minus,
         '-',
         ui::KeyRule::Numeric,
         {},
         {},
         {"KeyDown 189 0", "KeyPress 45", "Change 1-"},
         "1-"},
        {"numeric passes Backspace",
         "12",
         2,
         Qt::Key_Backspace,
         0,
         ui::KeyRule::Numeric,
         {},
         {},
         {"KeyDown 8 0", "KeyPress 8", "Change 1"},
         "1"},
        {"KeyDown swallows the key", "x", 1, Qt::Key_A, 'a', {}, [](int &k) { k = 0; }, {}, {"KeyDown 65 0"}, "x"},
        {"Delete raises no KeyPress", "xy", 0, Qt::Key_Delete, 0, {}, {}, {}, {"KeyDown 46 0", "Change y"}, "y"},
        {"Enter types nothing", "x", 1, Qt::Key_Return, 0, {}, {}, {}, {"KeyDown 13 0", "KeyPress 13"}, "x"},
    };
    // Built once on first use and returned by reference, so every caller sees the same cases.
    return cases;
}

// Sends one case's key straight to the control, without giving it focus first.
void typeKey(QWidget *control, const KeyCase &c)
{
    if (c.character) {
        QTest::keyClick(control, c.character);
    } else {
        QTest::keyClick(control, c.key);
    }
}

} // namespace

// One form serves every case, so each case resets the text, caret, rules and both hooks.
TEST(ControlEvents, TextBoxRaisesKeyDownKeyPressAndOneChangeInOrder)
{
    ScriptedUi ui;
    frmKeys &form = ui::DefaultInstance<frmKeys>();
    for (const KeyCase &c : keyCases()) {
        SCOPED_TRACE(c.name);
        form.txtCode->setText(c.before);
        form.txtCode->setCursorPosition(c.cursor);
        form.txtCode->setKeyRules(c.rules);
        form.onKeyDown = c.keyDown;
        form.onKeyPress = c.keyPress;
        // Cleared after setText, so the Change that the reset raises is not counted as part of the
        // case.
        form.log.clear();
        typeKey(form.txtCode.get(), c);
        EXPECT_EQ(form.log, c.events);
        EXPECT_EQ(form.txtCode->text(), c.after);
    }
}

// The upper-case rule runs before the KeyPress hook, so the hook tests for 'B': "ab" gives
// KeyPress 65 and Change A, then KeyPress 66, which the hook cancels, so no second Change follows.
TEST(ControlEvents, ComboBoxAndMultiLineBoxFollowTheSameOrder)
{
    ScriptedUi ui;
    frmKeys &form = ui::DefaultInstance<frmKeys>();
    form.cboKind->setKeyRules(ui::KeyRule::UpperCase);
    form.txtNotes->setKeyRules(ui::KeyRule::UpperCase);
    form.onKeyPress = [](int &k) {
        if (k == 'B') {
            k = 0;
        }
    };

    QTest::keyClicks(form.cboKind.get(), "ab");
    EXPECT_EQ(form.log, QStringList({"KeyDown 65 0", "KeyPress 65", "Change A", "KeyDown 66 0", "KeyPress 66"}));
    EXPECT_EQ(form.cboKind->text(), "A");

    form.log.clear();
    QTest::keyClicks(form.txtNotes.get(), "ab");
    EXPECT_EQ(form.log, QStringList({"KeyDown 65 0", "KeyPress 65", "Change A", "KeyDown 66 0", "KeyPress 66"}));
    EXPECT_EQ(form.txtNotes->text(), "A");

    form.log.clear();
    // Item 1 is "STAT".
    form.cboKind->setListIndex(1);
    EXPECT_EQ(form.log, QStringList({"Click STAT"})) << "choosing an item is a Click, not a Change";
}

// The first two setText calls set the starting texts, so the repeats that follow the clear must
// log nothing.
TEST(ControlEvents, ChangeIsRaisedOncePerChangeOfTheText)
{
    ScriptedUi ui;
    frmKeys &form = ui::DefaultInstance<frmKeys>();
    form.txtCode->setText("ABC");
    form.txtNotes->setText("line");
    form.log.clear();

    form.txtCode->setText("ABC");
    form.txtNotes->setText("line");
    EXPECT_TRUE(form.log.isEmpty()) << "setting the same text is no change";

    // With all the text selected, 'z' replaces "ABC" in one step and raises a single Change,
    // "Change z".
    form.txtCode->selectAll();
    QTest::keyClick(form.txtCode.get(), 'z');
    form.txtNotes->setText("two\nlines");
    EXPECT_EQ(form.log, QStringList({"KeyDown 90 0", "KeyPress 122", "Change z", "Change two\nlines"}));
}

// F12 types nothing, so even without key preview only the control's KeyDown is logged.
TEST(ControlEvents, KeyPreviewLetsTheWindowSeeKeysFirst)
{
    ScriptedUi ui;
    frmKeys &form = ui::DefaultInstance<frmKeys>();
    form.show();

    QTest::keyClick(form.txtCode.get(), Qt::Key_F12);
    EXPECT_EQ(form.log, QStringList({"KeyDown 123 0"})) << "without key preview the window sees nothing";

    form.setKeyPreview(true);
    form.log.clear();
    // QTest presses Shift before F12, and each key goes to the window first and then to the
    // control, which gives four KeyDowns, all with shift 1.
    QTest::keyClick(form.txtCode.get(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(form.log, QStringList({"Form_KeyDown 16 1", "KeyDown 16 1", "Form_KeyDown 123 1", "KeyDown 123 1"}))
        << "the Shift key goes down first";

    // Setting the code to 0 in the window stops the key there, so the control logs nothing.
    form.onFormKeyDown = [](int &k) {
        if (k == ui::vbKeyF3) {
            k = 0;
        }
    };
    form.log.clear();
    QTest::keyClick(form.txtCode.get(), Qt::Key_F3);
    EXPECT_EQ(form.log, QStringList({"Form_KeyDown 114 0"})) << "a key the window swallows never reaches the control";

    // The window swaps every character for 'b'; the control then reports KeyDown 66 and KeyPress
    // 98 for the swapped key, and the box ends up holding "b".
    form.onFormKeyPress = [](int &k) {
        k = 'b';
    };
    form.txtCode->clear();
    form.log.clear();
    QTest::keyClick(form.txtCode.get(), 'a');
    EXPECT_EQ(form.log,
              QStringList({"Form_KeyDown 65 0", "Form_KeyPress 97", "KeyDown 66 0", "KeyPress 98", "Change b"}));
    EXPECT_EQ(form.txtCode->text(), "b");
}

TEST(ControlEvents, EnterAndEscDoOnlyWhatHandlersSay)
{
    ScriptedUi ui;
    frmKeys &form = ui::DefaultInstance<frmKeys>();
    form.show();
    // Without an active window and focus, the focus checks further down would not hold.
    QApplication::setActiveWindow(&form);
    form.txtCode->setFocus();

    QTest::keyClick(form.txtCode.get(), Qt::Key_Return);
    QTest::keyClick(form.txtCode.get(), Qt::Key_Escape);
    // Enter on the button is expected to do nothing, because no button is default or auto-default.
    QTest::keyClick(form.cmdSave.get(), Qt::Key_Return);
    EXPECT_FALSE(form.log.contains("cmdSave_Click")) << "no button is default or auto-default";
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.cmdSave->autoDefault());

    // With EnterNext, Enter moves the focus to txtName, the next control in the layout.
    form.txtCode->setKeyRules(ui::KeyRule::EnterNext);
    form.txtCode->setFocus();
    QTest::keyClick(form.txtCode.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtName.get()) << "Enter moves to the next field";

    // A KeyPress hook that cancels Enter stops the move, so EnterNext acts only on an Enter that
    // gets through KeyPress.
    form.onKeyPress = [](int &k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
        }
    };
    form.txtCode->setFocus();
    QTest::keyClick(form.txtCode.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.txtCode.get()) << "a handler that takes Enter keeps the focus";
}

#include "EventsTest.moc"
