// Text an input method commits (a composed letter, or every letter under some input methods) is
// typed: it passes KeyDown, the key rules and KeyPress as the keyboard's keys do, in every input control.
#include "platform/clock/FixedClock.h"
#include "platform/clock/ScopedClock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A composition as an input method shows it while a dead key waits for its letter.
void compose(const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
}

} // namespace

TEST(InputMethod, CommittedTextPassesTheKeyRulesAndKeyPressOfATextBox)
{
    const struct
    {
        ui::KeyRules rules;
        const char *committed;
        const char *shown;
    } cases[] = {
        {ui::KeyRule::UpperCase, "á", "Á"},     {ui::KeyRule::UpperCase, "dela cruz", "DELA CRUZ"},
        {ui::KeyRule::Backquote, "'", "`"},     {ui::KeyRule::Numeric, "1a2", "12"},
        {ui::KeyRule::Amount, "1'000", "1000"}, {ui::KeyRule::None, "ñ😀", "ñ😀"},
    };
    QWidget window;
    auto *box = new ui::TextBox(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    for (const auto &c : cases) {
        box->clear();
        box->setKeyRules(c.rules);
        keys::commit(QString::fromUtf8(c.committed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.committed;
    }

    // KeyDown and KeyPress see each committed character; a swallowed one leaves the selection as it was.
    box->setKeyRules(ui::KeyRule::UpperCase);
    box->setText(QStringLiteral("AB"));
    box->selectAll();
    QString pressed;
    int downs = 0;
    QObject::connect(box, &ui::TextBox::KeyDown, [&](int &, int) { ++downs; });
    QObject::connect(box, &ui::TextBox::KeyPress, [&](int &keyAscii) {
        pressed += QChar(keyAscii);
        if (keyAscii == 'X') {
            keyAscii = 0;
        }
    });
    keys::commit(QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("AB"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("AB"));
    keys::commit(QStringLiteral("yz"));
    EXPECT_EQ(pressed, QStringLiteral("XYZ"));
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(box->text(), QStringLiteral("YZ"));

    // A dead key's composition is replaced by the letter it makes, which the rules then see.
    box->clear();
    compose(QStringLiteral("´"));
    keys::commit(QStringLiteral("é"));
    EXPECT_EQ(box->text(), QStringLiteral("É"));
    EXPECT_EQ(box->cursorPosition(), 1);
}

TEST(InputMethod, ComboBoxesMultiLineBoxesAndDatePickersTypeCommittedText)
{
    QWidget window;
    auto *combo = new ui::ComboBox(&window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("ROUTINE"), QStringLiteral("STAT")});
    // The Type cell's handler: S and R choose the item, every other key is discarded.
    QObject::connect(combo, &ui::ComboBox::KeyPress, [combo](int &keyAscii) {
        const int key = ui::upperCaseKey(keyAscii);
        keyAscii = 0;
        if (key == 'S') {
            combo->setText(QStringLiteral("STAT"));
        } else if (key == 'R') {
            combo->setText(QStringLiteral("ROUTINE"));
        }
    });
    QSignalSpy changes(combo, &ui::ComboBox::Change);
    auto *notes = new ui::MultiLineTextBox(&window);
    notes->setKeyRules(ui::KeyRule::UpperCase);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    combo->setFocus();
    combo->lineEdit()->selectAll();
    keys::commit(QStringLiteral("s"));
    EXPECT_EQ(combo->text(), QStringLiteral("STAT"));
    keys::commit(QStringLiteral("x"));
    keys::commit(QStringLiteral("ś"));
    EXPECT_EQ(combo->text(), QStringLiteral("STAT")) << "any other letter is discarded";
    keys::commit(QStringLiteral("r"));
    EXPECT_EQ(combo->text(), QStringLiteral("ROUTINE"));
    EXPECT_EQ(changes.count(), 2);

    notes->setFocus();
    keys::commit(QStringLiteral("ñiño"));
    EXPECT_EQ(notes->text(), QStringLiteral("ÑIÑO"));

    platform::FixedClock clock(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    platform::ScopedClock installed(clock);
    ui::DatePicker picker;
    picker.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker.setAllowUnset(true);
    picker.clearValue();
    picker.show();
    picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    picker.setFocus();
    keys::commit(QStringLiteral("17/05/1980"));
    EXPECT_EQ(picker.Value(), QDate(1980, 5, 17));
}
