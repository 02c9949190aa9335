// Text that arrives at once — pasted by key, by the context menu or the middle button, or dropped —
// passes every key rule and KeyPress handler as typed text does, and stays within the box's length.
#include "platform/ui/ComboBox.h"
#include "platform/ui/MoneyBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The ways a text can be pasted or dropped into a line edit.
enum class Way { Keys, ContextMenu, Drop, Direct };

void deliver(QLineEdit *edit, const QString &text, Way way)
{
    switch (way) {
    case Way::Keys:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        QMenu *menu = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMenu *>(top); candidate && candidate->isVisible()) {
                menu = candidate;
            }
        }
        ASSERT_TRUE(menu);
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        ASSERT_TRUE(paste);
        paste->trigger();
        menu->close();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at(edit->width() - 2, edit->height() / 2); // after the last character
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        break;
    }
    case Way::Direct:
        break;
    }
}

} // namespace

TEST(Paste, EveryKeyRuleAppliesToPastedAndDroppedTextAsToTypedText)
{
    const struct
    {
        ui::KeyRules rules;
        const char *pasted;
        const char *shown;
    } cases[] = {
        {ui::KeyRule::UpperCase, "dela cruz, ñiño", "DELA CRUZ, ÑIÑO"},
        {ui::KeyRule::Backquote, "O'Brien", "O`Brien"},
        {ui::KeyRule::UpperCase | ui::KeyRule::Backquote, "o'brien's", "O`BRIEN`S"},
        {ui::KeyRule::Numeric, "12a-3.5 kg", "12-3.5"},
        {ui::KeyRule::Amount, "1'000.00", "1000.00"},
        {ui::KeyRule::None, "line one\nline two\t!", "line oneline two!"},
    };
    QWidget window;
    auto *box = new ui::TextBox(&window);
    window.show();
    for (const Way way : {Way::Keys, Way::ContextMenu, Way::Drop}) {
        for (const auto &c : cases) {
            box->clear();
            box->setKeyRules(c.rules);
            box->setFocus();
            QSignalSpy changes(box, &ui::TextBox::Change);
            deliver(box, QString::fromUtf8(c.pasted), way);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.pasted << " way " << int(way);
            EXPECT_EQ(changes.count(), 1) << c.pasted;
        }
    }
}

TEST(Paste, KeyPressSeesEachPastedCharacterAndTheBoxKeepsItsLength)
{
    QWidget window;
    auto *box = new ui::TextBox(&window);
    box->setKeyRules(ui::KeyRule::UpperCase);
    box->setMaxLength(8);
    QString seen;
    QObject::connect(box, &ui::TextBox::KeyPress, [&](int &keyAscii) {
        seen += QChar(keyAscii);
        if (keyAscii == 'X') {
            keyAscii = 0; // swallowed
        } else if (keyAscii == '#') {
            keyAscii = 8; // a Backspace takes back the character before
        }
    });
    window.show();
    box->setText(QStringLiteral("AB"));
    box->setCursorPosition(1);
    box->pasteText(QStringLiteral("xyz#1234567890"));
    EXPECT_EQ(seen, QStringLiteral("XYZ#1234567890"));
    // "Y1234567890" inserted after "A", cut to what the box's eight characters leave room for.
    EXPECT_EQ(box->text(), QStringLiteral("AY12345B"));

    box->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("AY12345B"));
}

TEST(Paste, ComboBoxesAndMultiLineBoxesTakePastesAsTyped)
{
    QWidget window;
    auto *combo = new ui::ComboBox(&window);
    combo->setEditable(true);
    combo->setKeyRules(ui::KeyRule::UpperCase | ui::KeyRule::Backquote);
    auto *notes = new ui::MultiLineTextBox(&window);
    notes->setKeyRules(ui::KeyRule::UpperCase);
    window.show();
    combo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("d'angelo"));
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->text(), QStringLiteral("D`ANGELO"));
    deliver(combo->lineEdit(), QStringLiteral("x"), Way::ContextMenu);
    EXPECT_EQ(combo->text(), QStringLiteral("D`ANGELOX"));

    notes->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("first line\nsecond\tline"));
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notes->text(), QStringLiteral("FIRST LINE\nSECONDLINE"));
}

TEST(Paste, AMoneyBoxRefusesAPasteThatIsNoAmountNamingTheBox)
{
    ScriptedUi ui;
    QWidget window;
    auto *box = new ui::MoneyBox(QStringLiteral("Fee"), &window);
    window.show();
    box->setFocus();
    box->setText(QStringLiteral("12"));
    box->pasteText(QStringLiteral("34.5"));
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(box->amount(), Money::fromMicros(1234500000));

    for (const char *refused : {"1'000.00", "-5", ".25", "9999999"}) {
        ui.expectMessage(QStringLiteral("Fee: \"%1\" is not an amount. Enter an amount from 0.00 to 9,999,999.99 with "
                                        "at most two decimals.")
                             .arg(QString::fromLatin1(refused)))
            .withIcon(ui::Icon::Exclamation);
        box->pasteText(QString::fromLatin1(refused));
        EXPECT_EQ(box->text(), QStringLiteral("1234.5")) << refused;
    }
    box->selectAll();
    box->pasteText(QStringLiteral("9,999,999.99"));
    EXPECT_EQ(box->amount(), Money::fromMicros(9999999990000));
    box->clear();
    EXPECT_EQ(box->amount(), Money());
    QTest::keyClicks(box, QStringLiteral("-1a2,3.456"));
    EXPECT_EQ(box->text(), QStringLiteral("12,3.456"));
    EXPECT_EQ(box->amount(), std::nullopt);
    ui.verify();
}
