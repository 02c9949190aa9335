// Every window the main window opens, by keyboard alone: it opens with the focus in it, and Tab reaches
// each control a click would act on (buttons, lists and grids, boxes that take text), so none needs the
// mouse. Each window is opened through the program's own table of windows.
#include "MainWindowFixture.h"
#include "app/ProgramWindows.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

namespace {

// Whether a click on the widget would do something the keyboard must do too.
bool actsOnClick(QWidget *widget)
{
    // A list's headers and corner button are the list's own parts, not controls of the window.
    if (qobject_cast<QHeaderView *>(widget) || widget->inherits("QTableCornerButton")) {
        return false;
    }
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
        || qobject_cast<QAbstractSpinBox *>(widget)) {
        return true;
    }
    if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        return !box->isReadOnly();
    }
    if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        return !text->isReadOnly();
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
        return !text->isReadOnly();
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        return view->model() && view->model()->rowCount() > 0;
    }
    return false;
}

// Walks each window as it opens: the focus is in it, and Tab goes round every control a click acts on.
// Messages get their last button; the window is then closed.
class KeyboardWalker
    : public ui::MessageBox
    , public ui::ModalRunner
{
public:
    KeyboardWalker()
        : m_box(ui::MessageBox::install(this))
        , m_runner(ui::ModalRunner::install(this))
    { }
    ~KeyboardWalker() override
    {
        ui::MessageBox::install(m_box);
        ui::ModalRunner::install(m_runner);
    }

    ui::Answer show(const ui::Message &message) override { return ui::answersOf(message.buttons).last(); }

    void run(ui::Form &form) override
    {
        const QString name = QString::fromLatin1(form.metaObject()->className());
        walked << name;
        form.beginModalSession();
        // A window with nothing to show says so and closes itself: there is nothing to walk.
        QCoreApplication::processEvents();
        if (form.isLoaded()) {
            form.show();
            form.activateWindow();
            if (!QTest::qWaitForWindowActive(&form)) {
                ADD_FAILURE() << name.toStdString() << " did not become active";
            }
            walk(form, name);
        }
        if (form.isLoaded() && !form.unload()) {
            form.forceUnload();
        }
    }

    QStringList walked;

private:
    void walk(ui::Form &form, const QString &name)
    {
        QWidget *first = QApplication::focusWidget();
        if (!first || !form.isAncestorOf(first)) {
            ADD_FAILURE() << name.toStdString() << " opens with the focus nowhere";
            return;
        }
        QSet<QWidget *> reached {first};
        for (int tab = 0; tab < 300; ++tab) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !form.isAncestorOf(focus) || form.isHidden()) {
                break;
            }
            // Tab as a clerk presses it: a box that takes Tab for itself is left by Ctrl+Tab.
            QTest::keyClick(focus, Qt::Key_Tab);
            if (QApplication::focusWidget() == focus) {
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
            }
            QWidget *next = QApplication::focusWidget();
            if (!next || next == first) {
                break;
            }
            reached << next;
        }
        // Option buttons of one group are one stop of Tab (the arrows choose among them).
        for (QWidget *widget : QSet<QWidget *>(reached)) {
            if (qobject_cast<QRadioButton *>(widget) && widget->parentWidget()) {
                for (QRadioButton *option :
                     widget->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
                    reached << option;
                }
            }
        }
        for (QWidget *widget : form.findChildren<QWidget *>()) {
            if (widget->isVisible() && widget->isEnabled() && actsOnClick(widget) && !reached.contains(widget)) {
                const QString control = widget->objectName().isEmpty()
                    ? QString::fromLatin1(widget->metaObject()->className())
                    : widget->objectName();
                ADD_FAILURE() << name.toStdString() << ": Tab never reaches " << control.toStdString();
            }
        }
    }

    ui::MessageBox *m_box;
    ui::ModalRunner *m_runner;
};

TEST_F(MainWindowTest, EveryWindowTheMainWindowOpensIsWalkedByTab)
{
    addEmployee(Technologist);
    signIn(Technologist);
    MainMenuTargets targets;
    installProgramWindows(targets);
    KeyboardWalker walker;

    for (const std::function<void()> &open :
         {targets.frmAssessment, targets.frmListCashComm, targets.frmCSEntry, targets.frmPHEntry,
          targets.frmCancelRequest, targets.frmRePrint, targets.frmAssessmentStatus, targets.frmPatientLedger,
          targets.frmWalkInMaster, targets.frmBuildFile, targets.frmNuclearChargesBuildFile,
          targets.frmReceivableSearch, targets.frmVerification, targets.frmNurseCommunication, targets.frmListDeposits,
          targets.frmPrepaidRequest, targets.frmUserRights}) {
        if (open) {
            open();
        }
    }
    targets.frmListPatient(true);
    targets.frmRequestMaster(QStringLiteral("R"));
    targets.frmResultMaster(QStringLiteral("R"));
    targets.frmDischargeNotice();
    EXPECT_GE(walker.walked.size(), 18) << walker.walked.join(", ").toStdString();
}

} // namespace
