// Text that arrives at once — pasted by key, by the context menu or the middle button, or dropped —
// passes every key rule and KeyPress handler as typed text does and stays within the box's length; a
// paste those would change is refused whole, naming the box.
#include "platform/ui/ComboBox.h"
#include "platform/ui/MoneyBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/PasteCheck.h"
#include "platform/ui/TextBox.h"
#include "support/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// The ways a text can be pasted or dropped into a line edit.
enum class Way { Keys, ContextMenu, Drop, Direct };

// Both Keys and ContextMenu put the text on the clipboard, replacing whatever was there. Drop
// sends a drag-enter and then a drop carrying the text as mime data. Direct sends nothing, so the
// caller must insert the text itself.
void deliver(QLineEdit *edit, const QString &text, Way way)
{
    switch (way) {
    case Way::Keys:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        // The context menu event opens the line edit's menu as a top-level widget. The loop keeps
        // the last visible QMenu it finds.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &event);
        QMenu *menu = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QMenu *>(top); candidate && candidate->isVisible()) {
                menu = candidate;
            }
        }
        // ASSERT_TRUE in a void helper returns only from deliver. The calling test carries on
        // after recording the failure.
        ASSERT_TRUE(menu);
        // The Paste action is found by its object name in the menu's children.
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        ASSERT_TRUE(paste);
        paste->trigger();
        menu->close();
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        // Two pixels from the right edge, the drop lands after the existing text instead of
        // replacing the selection.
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

// A paste the key rules take as it stands, up to case, the backquote and blanks at its ends, goes in
// whole; one they would change otherwise (a dropped letter, sign, blank or line break) is refused whole,
// naming the box, which keeps what it held.
TEST(Paste, APasteIsTakenWholeOrRefusedWholeNamingTheBox)
{
    // Each case gives the key rules, the pasted text, and the text expected in the box, or null
    // when the paste must be refused.
    const struct
    {
        ui::KeyRules rules;
        const char *pasted;
        const char *shown; // null: refused
    } cases[] = {
        {ui::KeyRule::UpperCase, "dela cruz, ñiño", "DELA CRUZ, ÑIÑO"},
        {ui::KeyRule::Backquote, "O'Brien", "O`Brien"},
        {ui::KeyRule::UpperCase | ui::KeyRule::Backquote, " o'brien's\n", "O`BRIEN`S"},
        {ui::KeyRule::Amount, "1,000.50", "1,000.50"},
        {ui::KeyRule::Numeric, "12a-3.5 kg", nullptr},
        {ui::KeyRule::Amount, "1'000.00", nullptr},
        {ui::KeyRule::Amount, "-5", nullptr},
        {ui::KeyRule::Amount, "1e5", nullptr},
        {ui::KeyRule::None, "line one\nline two", nullptr},
        {ui::KeyRule::None, "tab\there", nullptr},
    };
    ScriptedUi ui;
    QWidget window;
    // The box has no object name, so the expected messages name it "Quantity": the buddy label's
    // text without its '&' and colon.
    auto *label = new QLabel(QStringLiteral("&Quantity:"), &window);
    auto *box = new ui::TextBox(&window);
    label->setBuddy(box);
    window.show();
    for (const Way way : {Way::Keys, Way::ContextMenu, Way::Drop}) {
        for (const auto &c : cases) {
            // Each case starts from "7" with everything selected. A paste therefore replaces the
            // "7", while a drop lands after it.
            box->setText(QStringLiteral("7"));
            box->selectAll();
            box->setKeyRules(c.rules);
            box->setFocus();
            // A fresh spy for each case: one Change when the paste is taken, none when it is
            // refused.
            QSignalSpy changes(box, &ui::TextBox::Change);
            const QString pasted = QString::fromUtf8(c.pasted);
            // The text is trimmed before the test, so a trailing line break alone does not count
            // as a control character. "line one\nline two" and "tab\there" get the
            // control-character message, while "-5" gets the one that quotes the paste.
            if (!c.shown && ui::holdsControlCharacter(pasted.trimmed())) {
                ui.expectMessage(QStringLiteral("Quantity takes no control characters (a tab, a line break on a single "
                                                "line or an invisible code): the pasted text holds one. Nothing was "
                                                "pasted."))
                    .withIcon(ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("Message"));
            } else if (!c.shown) {
                ui.expectMessage(QStringLiteral("Quantity: \"%1\" cannot be pasted, as the box does not take all of "
                                                "it. Nothing was pasted.")
                                     .arg(pasted.trimmed()))
                    .withIcon(ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("Message"));
            }
            deliver(box, pasted, way);
            // Checks right after each delivery that the expected refusal message, if any, was
            // shown.
            ui.verify();
            // A drop goes where it is dropped, after the "7"; a paste replaces the selection.
            const QString kept = way == Way::Drop ? QStringLiteral("7") : QString();
            // For example, "1,000.50" with Amount leaves "71,000.50" after a drop and "1,000.50"
            // after a paste. Every refused case leaves "7".
            EXPECT_EQ(box->text(), c.shown ? kept + QString::fromUtf8(c.shown) : QStringLiteral("7"))
                << c.pasted << " way " << int(way);
            EXPECT_EQ(changes.count(), c.shown ? 1 : 0) << c.pasted;
        }
    }
}

TEST(Paste, KeyPressSeesEachPastedCharacter)
{
    ScriptedUi ui;
    QWidget window;
    auto *box = new ui::TextBox(&window);
    box->setObjectName(QStringLiteral("txtCode"));
    box->setKeyRules(ui::KeyRule::UpperCase);
    box->setMaxLength(8);
    QString seen;
    // The handler sees each pasted character after the UpperCase rule, so the pasted "y" arrives
    // as 'Y'. It may change the code to 0 to swallow the character, or to 8 for a Backspace.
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
    // With the cursor at 1 the paste goes between "A" and "B". The two held characters plus six
    // pasted ones fill the maximum length of 8 exactly.
    box->setCursorPosition(1);
    box->pasteText(QStringLiteral("y12345"));
    EXPECT_EQ(seen, QStringLiteral("Y12345"));
    // Inserted after "A".
    EXPECT_EQ(box->text(), QStringLiteral("AY12345B"));

    // What KeyPress swallows or turns into a Backspace changes the paste: it is refused whole.
    for (const char *changed : {"1x2", "12#3"}) {
        // "1x2" fails because its 'x' reaches the handler as 'X' and is swallowed. "12#3" fails
        // because its '#' becomes a Backspace. The box has no label, so the message names it by
        // its object name, "txtCode".
        ui.expectMessage(QStringLiteral("txtCode: \"%1\" cannot be pasted, as the box does not take all of it. "
                                        "Nothing was pasted.")
                             .arg(QString::fromLatin1(changed)));
        box->pasteText(QString::fromLatin1(changed));
        EXPECT_EQ(box->text(), QStringLiteral("AY12345B")) << changed;
    }
    ui.verify();

    // A read-only box takes nothing from Ctrl+V. No message is expected, and the text stays as it
    // was.
    box->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("AY12345B"));
}

// A paste (or an input method's commit of several characters) that would leave a box beyond its
// maximum length is refused whole with one message naming the box, never cut to fit; the box keeps
// what it held and raises no Change. What fits the room left goes in.
TEST(Paste, APasteLongerThanTheBoxTakesIsRefusedWholeNamingTheBox)
{
    enum class Arrives { Keys, ContextMenu, Drop, Committed };
    ScriptedUi ui;
    QWidget window;
    auto *label = new QLabel(QStringLiteral("Remarks"), &window);
    auto *box = new ui::TextBox(&window);
    label->setBuddy(box);
    box->setMaxLength(30);
    auto *combo = new ui::ComboBox(&window);
    combo->setObjectName(QStringLiteral("cboDoctor"));
    combo->setEditable(true);
    combo->lineEdit()->setMaxLength(10);
    window.show();
    // "CLEARED." is 8 characters; 42 copies make 336, and left cuts that to 330.
    const QString long330 = QStringLiteral("CLEARED.").repeated(42).left(330);
    const struct
    {
        QLineEdit *edit;
        QWidget *named;
        QString held;
        QString pasted;
        const char *message; // null: taken
    } cases[] = {
        {box, box, "", long330,
         "Remarks takes at most 30 characters; with the pasted text it would hold 330. Nothing was pasted."},
        {box, box, "PAID", QString(27, u'X'),
         "Remarks takes at most 30 characters; with the pasted text it would hold 31. Nothing was pasted."},
        {box, box, "PAID", QString(26, u'X'), nullptr},
        {combo->lineEdit(), combo, "DR.", "SANTOS, ANA",
         "cboDoctor takes at most 10 characters; with the pasted text it would hold 14. Nothing was pasted."},
    };
    for (const Arrives arrives : {Arrives::Keys, Arrives::ContextMenu, Arrives::Drop, Arrives::Committed}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.pasted.left(12).toStdString() + " way " + std::to_string(int(arrives)));
            c.edit->setText(c.held);
            // Moving to the end without selecting means an accepted paste appends to what the box
            // held.
            c.edit->end(false);
            // Focus goes to the named widget, the combo itself in the last case, because the
            // committed input method event is sent there.
            c.named->setFocus();
            QSignalSpy changes(c.edit, &QLineEdit::textChanged);
            if (c.message) {
                ui.expectMessage(QString::fromLatin1(c.message))
                    .withIcon(ui::Icon::Exclamation)
                    .withTitle(QStringLiteral("Message"));
            }
            if (arrives == Arrives::Committed) {
                QInputMethodEvent event;
                event.setCommitString(c.pasted);
                QApplication::sendEvent(c.named, &event);
            } else {
                deliver(c.edit, c.pasted,
                        arrives == Arrives::Keys       ? Way::Keys
                            : arrives == Arrives::Drop ? Way::Drop
                                                       : Way::ContextMenu);
            }
            ui.verify();
            EXPECT_EQ(c.edit->text(), c.message ? c.held : c.held + c.pasted);
            // A taken commit raises textChanged once per character, 26 in the case that fits. A
            // taken paste or drop raises it once.
            EXPECT_EQ(changes.count(), c.message ? 0 : int(arrives == Arrives::Committed ? c.pasted.size() : 1));
        }
    }
}

TEST(Paste, ComboBoxesAndMultiLineBoxesTakePastesWholeOrNotAtAll)
{
    ScriptedUi ui;
    QWidget window;
    auto *combo = new ui::ComboBox(&window);
    combo->setObjectName(QStringLiteral("cboEntry"));
    combo->setEditable(true);
    // With these rules, a paste of "d'angelo" comes in as "D`ANGELO", and the "x" added through
    // the menu arrives upper-cased.
    combo->setKeyRules(ui::KeyRule::UpperCase | ui::KeyRule::Backquote);
    auto *notes = new ui::MultiLineTextBox(&window);
    notes->setObjectName(QStringLiteral("txtRemarks"));
    notes->setKeyRules(ui::KeyRule::UpperCase);
    window.show();
    combo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("d'angelo"));
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->text(), QStringLiteral("D`ANGELO"));
    deliver(combo->lineEdit(), QStringLiteral("x"), Way::ContextMenu);
    EXPECT_EQ(combo->text(), QStringLiteral("D`ANGELOX"));
    ui.expectMessageStartingWith(QStringLiteral("cboEntry takes no control characters"));
    // A tab is refused even inside an editable combo, leaving the earlier text as it was.
    deliver(combo->lineEdit(), QStringLiteral("a\tb"), Way::Keys);
    EXPECT_EQ(combo->text(), QStringLiteral("D`ANGELOX"));

    notes->setFocus();
    // The multi-line box takes the paste with its "\r\n" turned into "\n" and the trailing line
    // break dropped. A tab is still refused there.
    QGuiApplication::clipboard()->setText(QStringLiteral("first line\r\nsecond line\n"));
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notes->text(), QStringLiteral("FIRST LINE\nSECOND LINE"));
    ui.expectMessageStartingWith(QStringLiteral("txtRemarks takes no control characters"));
    QGuiApplication::clipboard()->setText(QStringLiteral("second\tline"));
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(notes->text(), QStringLiteral("FIRST LINE\nSECOND LINE"));
    ui.verify();
}

// A control character (C0 or DEL), or on a single line an invisible format character, typed as a key,
// committed by an input method or pasted is refused with a message naming the box, which keeps what it
// held; a multi-line box takes line breaks and format characters.
TEST(Paste, ControlCharactersAreRefusedTypedCommittedOrPastedNamingTheBox)
{
    using namespace std::string_view_literals;
    // The same text arrives one key at a time, as one input method commit, or as a Ctrl+V paste.
    enum class Arrives { Typed, Committed, Pasted };
    const struct
    {
        std::u16string_view text;
        bool multiLine;
        // kept is the whole text expected in the box when the input is taken. Only multi-line
        // cases with a line break or a format character have one.
        const char16_t *kept; // null: refused
    } cases[] = {
        {u"A\u0001B"sv, false, nullptr},
        {u"A\u0007B"sv, true, nullptr},
        {u"A\u007fB"sv, false, nullptr},
        {u"A\u007fB"sv, true, nullptr},
        {u"A\u001bB"sv, true, nullptr},
        {u"A\tB"sv, true, nullptr},
        {u"A\nB"sv, false, nullptr},
        {u"A\nB"sv, true, u"HELD\nA\nB"},
        // Invisible format characters: refused on a single line, kept in free text.
        {u"A\u200bB"sv, false, nullptr},
        {u"A\u180eB"sv, false, nullptr},
        {u"A\ufeffB"sv, false, nullptr},
        {u"A\U000e0041B"sv, false, nullptr},
        {u"A\u200bB"sv, true, u"HELD\nA\u200bB"},
    };
    ScriptedUi ui;
    QWidget window;
    auto *line = new ui::TextBox(&window);
    line->setObjectName(QStringLiteral("txtLastName"));
    auto *combo = new ui::ComboBox(&window);
    combo->setObjectName(QStringLiteral("cboDoctor"));
    combo->setEditable(true);
    auto *notes = new ui::MultiLineTextBox(&window);
    notes->setObjectName(QStringLiteral("txtRemarks"));
    window.show();
    struct Box
    {
        QWidget *widget;
        std::function<QString()> text;
        std::function<void(const QString &)> set;
        bool multiLine;
    };
    // Each entry gives the test one way to read and set a box. The notes setter also moves the
    // cursor to the end, so new text goes after "HELD\n".
    const Box boxes[] = {
        {line, [line] { return line->text(); }, [line](const QString &t) { line->setText(t); }, false},
        {combo, [combo] { return combo->text(); }, [combo](const QString &t) { combo->setEditText(t); }, false},
        {notes, [notes] { return notes->text(); },
         [notes](const QString &t) {
             notes->setText(t);
             notes->moveCursor(QTextCursor::End);
         },
         true},
    };
    // The window must be active for focus and key events to reach its boxes. The ASSERT stops the
    // test if activation does not happen.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Box &box : boxes) {
        for (const auto &c : cases) {
            // Single-line cases run on the text box and the combo, and multi-line cases on the
            // notes box.
            if (c.multiLine != box.multiLine) {
                continue;
            }
            const QString text = QString::fromUtf16(c.text.data(), qsizetype(c.text.size()));
            for (const Arrives arrives : {Arrives::Typed, Arrives::Committed, Arrives::Pasted}) {
                if (c.kept && arrives == Arrives::Committed) {
                    continue; // an input method commits no line breaks
                }
                if (!c.kept && arrives == Arrives::Typed && text.contains(u'\n')) {
                    continue; // a line break typed is the Enter key
                }
                SCOPED_TRACE(box.widget->objectName().toStdString() + " case " + std::to_string(&c - cases) + " way "
                             + std::to_string(int(arrives)));
                const QString held = box.multiLine ? QStringLiteral("HELD\n") : QStringLiteral("HELD");
                box.set(held);
                box.widget->setFocus();
                // Events go to whichever widget actually holds focus, which for the editable combo
                // can differ from the combo itself.
                QWidget *focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                if (!c.kept) {
                    ui.expectMessageStartingWith(
                          QStringLiteral("%1 takes no control characters").arg(box.widget->objectName()))
                        .withIcon(ui::Icon::Exclamation);
                }
                if (arrives == Arrives::Typed) {
                    // Each character comes as a key of its own, as a remote or scripted keyboard sends it.
                    for (const char32_t ch : text.toUcs4()) {
                        // C0 codes, DEL and characters beyond U+FFFF are sent as Qt::Key_unknown,
                        // and a line break as Qt::Key_Return. Any other character, U+200B
                        // included, uses its own code as the key.
                        const bool control = ch < 0x20 || ch == 0x7f || ch > 0xffff;
                        const int key = ch == u'\n' ? int(Qt::Key_Return) : control ? int(Qt::Key_unknown) : int(ch);
                        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier,
                                        ch > 0xffff ? QString::fromUcs4(&ch, 1) : QString(QChar(char16_t(ch))));
                        QApplication::sendEvent(focus, &event);
                    }
                } else if (arrives == Arrives::Committed) {
                    QInputMethodEvent event;
                    event.setCommitString(text);
                    QApplication::sendEvent(focus, &event);
                } else {
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
                }
                ui.verify();
                // A refused key types nothing; the keys around it are typed. A commit or a paste is
                // refused whole.
                const QString expected = c.kept ? QString::fromUtf16(c.kept)
                    : arrives == Arrives::Typed ? held + QStringLiteral("AB")
                                                : held;
                EXPECT_EQ(box.text(), expected);
            }
        }
    }
}

TEST(Paste, AMoneyBoxRefusesAPasteThatIsNoAmountNamingTheBox)
{
    ScriptedUi ui;
    QWidget window;
    // The messages below name this box "Fee", as given here.
    auto *box = new ui::MoneyBox(QStringLiteral("Fee"), &window);
    window.show();
    box->setFocus();
    box->setText(QStringLiteral("12"));
    // The cursor is at the end after setText, so the paste appends: "1234.5" is 1,234.50, which is
    // 1,234,500,000 micros at a million per unit.
    box->pasteText(QStringLiteral("34.5"));
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(box->amount(), Money::fromMicros(1234500000));

    // Each refused paste gets a message that quotes the pasted text, not the text the box would
    // end up holding. The box keeps "1234.5".
    for (const char *refused : {"1'000.00", "-5", ".25", "9999999"}) {
        ui.expectMessage(QStringLiteral("Fee: \"%1\" is not an amount. Enter an amount from 0.00 to 9,999,999.99 with "
                                        "at most two decimals.")
                             .arg(QString::fromLatin1(refused)))
            .withIcon(ui::Icon::Exclamation);
        box->pasteText(QString::fromLatin1(refused));
        EXPECT_EQ(box->text(), QStringLiteral("1234.5")) << refused;
    }
    box->selectAll();
    // With everything selected, the paste replaces the box. The top of the range, 9,999,999.99, is
    // 9,999,999,990,000 micros.
    box->pasteText(QStringLiteral("9,999,999.99"));
    EXPECT_EQ(box->amount(), Money::fromMicros(9999999990000));
    box->clear();
    // An empty box reads as a zero Money, not as no amount.
    EXPECT_EQ(box->amount(), Money());
    // Typed keys are filtered without a message, as the final verify confirms: '-' and 'a' are
    // dropped. The remaining "12,3.456" is not an amount, so amount() gives nullopt.
    QTest::keyClicks(box, QStringLiteral("-1a2,3.456"));
    EXPECT_EQ(box->text(), QStringLiteral("12,3.456"));
    EXPECT_EQ(box->amount(), std::nullopt);
    ui.verify();
}
