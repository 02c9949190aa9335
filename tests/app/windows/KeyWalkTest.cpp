// Every window the program opens, on the demo department, by keyboard: each Alt+letter of a button or
// tab reaches that button or tab and no Alt+letter types into a box; Esc closes every window that has a
// Close, Cancel or Exit button, through that button.
#include "ProgramWindows.h"
#include "platform/ui/CloseButton.h"
#include "platform/ui/TextBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace {

using namespace windows;

QString nameOf(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
}

// The letter a caption underlines ("E&xit": X), or 0.
QChar mnemonicOf(const QString &caption)
{
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption.at(at) == u'&') {
            if (caption.at(at + 1) != u'&') {
                return caption.at(at + 1).toUpper();
            }
            ++at;
        }
    }
    return QChar();
}

// Records the shortcut events sent to the window's widgets and swallows them, so a mnemonic is seen to
// reach its button without the button acting.
class ShortcutCatcher : public QObject
{
public:
    explicit ShortcutCatcher(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }

    QList<QObject *> reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            reached << watched;
            return true;
        }
        return false;
    }

private:
    QWidget *m_window;
};

// What every box of the window holds, to tell whether a key typed anything.
QStringList boxTexts(QWidget *window)
{
    QStringList texts;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        texts << edit->text();
    }
    for (QPlainTextEdit *edit : window->findChildren<QPlainTextEdit *>()) {
        texts << edit->toPlainText();
    }
    for (QTextEdit *edit : window->findChildren<QTextEdit *>()) {
        texts << edit->toPlainText();
    }
    return texts;
}

// The boxes the user can type into now.
QList<QWidget *> inputBoxes(QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool box = qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
            || qobject_cast<QTextEdit *>(widget) || qobject_cast<QComboBox *>(widget);
        if (box && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus
            && !qobject_cast<QComboBox *>(widget->parentWidget())) {
            boxes << widget;
        }
    }
    return boxes;
}

class KeyWalkTest : public DemoProgramTest
{
protected:
    KeyWalkTest()
        : DemoProgramTest(QStringLiteral("1201"))
    { }

    // Shortcuts act only in the active window; under a window manager it activates the window when
    // it has answered.
    void showActive(ui::Form &form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        settle(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

TEST_F(KeyWalkTest, everyAltLetterOfAButtonOrTabReachesItAndNoAltLetterTypes)
{
    signIn();
    for (const Opening &opening : programWindows()) {
        SCOPED_TRACE(opening.name);
        ui::Form &form = opening.open();
        ASSERT_TRUE(form.isLoaded());
        showActive(form);
        ShortcutCatcher catcher(&form);

        // The underlined letters of the buttons and tabs that can act now.
        QMultiMap<QChar, QObject *> mnemonics;
        for (QAbstractButton *button : form.findChildren<QAbstractButton *>()) {
            const QChar letter = mnemonicOf(button->text());
            if (!letter.isNull() && button->isVisible() && button->isEnabled() && button->window() == &form) {
                mnemonics.insert(letter, button);
            }
        }
        for (QTabBar *tabs : form.findChildren<QTabBar *>()) {
            for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
                const QChar letter = mnemonicOf(tabs->tabText(i));
                if (!letter.isNull() && tabs->isTabEnabled(i)) {
                    mnemonics.insert(letter, tabs);
                }
            }
        }

        QList<QWidget *> boxes = inputBoxes(&form);
        if (boxes.isEmpty()) {
            boxes << (form.focusWidget() ? form.focusWidget() : &form);
        }
        for (QWidget *box : boxes) {
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                if (!form.isLoaded() || !box->isVisible()) {
                    break;
                }
                SCOPED_TRACE(nameOf(box).toStdString() + " Alt+" + letter);
                box->setFocus();
                const QStringList before = boxTexts(&form);
                catcher.reached.clear();
                QTest::keyClick(box, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
                EXPECT_EQ(boxTexts(&form), before) << "Alt+letter typed nothing";
                const QList<QObject *> owners = mnemonics.values(QLatin1Char(letter));
                if (owners.isEmpty()) {
                    continue;
                }
                ASSERT_EQ(catcher.reached.size(), 1) << "the mnemonic reached its button or tab";
                EXPECT_TRUE(owners.contains(catcher.reached.first())) << nameOf(catcher.reached.first()).toStdString();
            }
        }
        form.forceUnload();
    }
}

// With a cell editor open, an Alt+letter of no button types nothing into the cell and one of a button
// reaches the button (which commits the editor first).
TEST_F(KeyWalkTest, anAltLetterInAnOpenCellEditorTypesNothing)
{
    signIn();
    frmAssessment &form = ui::DefaultInstance<frmAssessment>();
    form.load();
    showActive(form);
    form.grdTable->setCurrentCell(1, 1);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<ui::TextBox *>(editor)) << "the Department editor is open";
    QTest::keyClicks(editor, QStringLiteral("N"));
    QTest::keyClick(editor, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(static_cast<ui::TextBox *>(editor)->text(), "N");
    form.forceUnload();
}

// A window that answers Esc itself (a pick list, a dialog) closes through its Cancel or Close handler; the
// others through the button. Esc in an open cell editor first leaves the cell, so it may take two.
TEST_F(KeyWalkTest, escClosesEveryWindowWithACloseCancelOrExitButton)
{
    // The main window, the department password dialog (OK only) and the report viewer have none;
    // a clearance not yet made offers "Ignore"; the ledger has no buttons and closes on Esc as by
    // its close box.
    const QStringList withoutOne {"frmMainMenu", "frmAccess", "frmReportViewer", "frmClearPatient", "frmPatientLedger"};
    signIn();
    for (const Opening &opening : programWindows()) {
        SCOPED_TRACE(opening.name);
        ui::Form &form = opening.open();
        showActive(form);
        QAbstractButton *close = ui::closeButtonOf(form);
        EXPECT_EQ(close == nullptr, withoutOne.contains(QLatin1String(opening.name)));
        if (!close && !form.escapeCloses()) {
            form.forceUnload();
            continue;
        }
        for (int press = 0; press < 2 && form.isLoaded(); ++press) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &form ? focus : &form, Qt::Key_Escape);
        }
        EXPECT_FALSE(form.isLoaded()) << "Esc closed the window";
        form.forceUnload();
    }
}

} // namespace

namespace {

// The catalogue's list keys act as soon as it opens: the list has the focus, no click needed.
TEST_F(KeyWalkTest, theCataloguesListKeysActAsSoonAsItOpens)
{
    signIn();
    frmBuildFile &form = ui::DefaultInstance<frmBuildFile>();
    form.load();
    showActive(form);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus, form.grdExams.get());
    QTest::keyClick(focus, Qt::Key_F8);
    EXPECT_EQ(form.lblStatus->text(), "Add new exam");
    form.forceUnload();
}

} // namespace
