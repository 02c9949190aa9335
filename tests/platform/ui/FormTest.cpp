// The window life cycle: loading, unloading, what members keep, handlers that unload, unload-all;
// Enter and Esc; the window's minimum size.
#include "ProbeWindows.h"
#include "platform/ui/FlexGrid.h"
#include "support/ScriptedUi.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A main window: menu bar and central widget inside the embedded QMainWindow.
class frmShell : public ui::Form
{
public:
    // Asks ui::Form for a MainWindow frame, so setupUi receives a QMainWindow as its content; the
    // main-window tests below show that mainWindow() stays null until the form is shown.
    frmShell()
        : ui::Form(Frame::MainWindow)
    { }

    // Bound again on each load by setupUi; after an unload peek() reads null until the next load
    // binds a fresh action.
    ui::Control<QAction> mnuLogOff {this, "mnuLogOff"};

protected:
    // Runs on each load. The menu, its action and the central widget all have content as their Qt
    // parent, and a later test checks that a reload shows exactly one menu, not two.
    void setupUi(QWidget *content) override
    {
        // The cast holds only because the constructor chose Frame::MainWindow; with another frame,
        // content would not be a QMainWindow.
        auto *shell = static_cast<QMainWindow *>(content);
        QMenu *file = shell->menuBar()->addMenu("&File");
        mnuLogOff.bind(new QAction("Change Active User", content));
        // peek() reads the bound pointer without reaching through the member, which (as the first
        // test shows) is what loads a form.
        file->addAction(mnuLogOff.peek());
        shell->setCentralWidget(new QWidget(content));
    }
};

// Delivers every pending deleteLater for all objects; these tests run no event loop, so without
// this call no form or control queued for deletion would ever be freed.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Mode is a plain member, so setting it loads nothing; the first reach through a control's ->
// loads the form, and that load sees Mode already set to R while Valid is still 0.
TEST(FormLifeCycle, LoadsWhenAControlIsReachedNotWhenAMemberIsSet)
{
    ScriptedUi ui;
    // DefaultInstance hands back a reference, and every later call gives the same object, as the
    // last check of this test confirms.
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.Mode = "R";
    EXPECT_FALSE(form.isLoaded());
    // peek() shows that no control exists before the load, and it does not itself load the form.
    EXPECT_EQ(form.txtCode.peek(), nullptr);

    form.txtCode->setText("123");
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.log, QStringList {"load Mode=R Valid=0"}) << "the load reads the members set before it";
    EXPECT_EQ(form.txtCode->objectName(), "txtCode");

    form.txtName->setText("X");
    form.show();
    EXPECT_EQ(form.log.count("load Mode=R Valid=0"), 1) << "later writes and the show do not load again";
    EXPECT_EQ(&form, &ui::DefaultInstance<frmProbe>());
}

// Mode acts as an input and is reset on unload; Valid acts as a result and survives the unload,
// resetting only on the next load; Remembered survives both.
TEST(FormLifeCycle, UnloadResetsInputsKeepsResultsUntilNextLoadAndRebuildsControls)
{
    ScriptedUi ui;
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.Mode = "C";
    form.txtCode->setText("typed");
    form.Valid = true;
    form.Remembered = "last search";

    // unload() returns true when nothing cancelled it; the controls are gone afterwards, so peek()
    // reads null.
    ASSERT_TRUE(form.unload());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.txtCode.peek(), nullptr);
    EXPECT_EQ(form.Mode, "") << "an input returns to its default on unload";
    EXPECT_TRUE(form.Valid) << "a result survives the unload for the caller";
    EXPECT_EQ(form.Remembered, "last search");

    // show() on an unloaded form loads it again; the log line "load Mode= Valid=0" shows that Mode
    // was already empty and Valid was reset by this load.
    form.show();
    EXPECT_EQ(form.log.last(), "load Mode= Valid=0") << "the result resets when the window next loads";
    EXPECT_EQ(form.txtCode->text(), "") << "the next load builds the controls in their design state";
    EXPECT_EQ(form.Remembered, "last search");
}

// With AskOnExit set, the form's exit question runs for close(), which the close box uses, and for
// unload(). A No cancels both, and the typed text and the visible window are kept.
TEST(FormLifeCycle, FormUnloadCancelsThroughCloseBoxAndUnload)
{
    ScriptedUi ui;
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.AskOnExit = true;
    form.show();
    form.txtCode->setText("kept");

    // The first expectation also checks the message box's buttons and title; the later ones check
    // only its text and supply the answer, in the order the questions come.
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No)
        .withButtons(ui::Buttons::YesNo)
        .withTitle("Message");
    // close() returns false when the question cancels it, and likewise unload() below.
    EXPECT_FALSE(form.close());
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No);
    EXPECT_FALSE(form.unload());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.txtCode->text(), "kept");

    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

// An unload called inside a click handler hides the window and reports it unloaded at once, but
// the controls and inputs stay reachable until the handler returns.
TEST(FormLifeCycle, UnloadInsideAHandlerTakesEffectWhenTheHandlerReturns)
{
    ScriptedUi ui;
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.Mode = "R";
    form.show();
    form.txtCode->setText("still here");
    QString seenAfterUnload;
    // The lambda runs when cmdClose is clicked; it captures form by reference, so its reads after
    // unload() go to the same instance.
    form.onClose = [&form, &seenAfterUnload] {
        form.unload();
        EXPECT_FALSE(form.isLoaded());
        EXPECT_FALSE(form.isVisible());
        // The handler goes on with its controls and inputs; reaching them does not load again.
        seenAfterUnload = form.txtCode->text() + "/" + form.Mode;
    };

    QTest::mouseClick(form.cmdClose.get(), Qt::LeftButton);
    EXPECT_EQ(seenAfterUnload, "still here/R");
    // One load entry only: reading txtCode after the unload inside the handler did not load the
    // form a second time.
    EXPECT_EQ(form.log.count("load Mode=R Valid=0"), 1);
    EXPECT_EQ(form.txtCode.peek(), nullptr) << "the controls went when the handler returned";
    EXPECT_EQ(form.Mode, "");
}

// ui::New gives a separate instance from the default one. The open window keeps it alive after the
// caller drops its shared_ptr, and an unload inside its own handler frees it only after the
// handler returns.
TEST(FormLifeCycle, NewInstanceLivesWhileLoadedOrHeldAndNeverDiesInsideItsHandler)
{
    ScriptedUi ui;
    std::shared_ptr<frmProbe> viewer = ui::New<frmProbe>();
    EXPECT_NE(viewer.get(), &ui::DefaultInstance<frmProbe>());
    // The QPointer turns null when Qt destroys the object, so it can observe the deletion without
    // holding the form.
    QPointer<frmProbe> watch(viewer.get());

    viewer->show();
    viewer.reset(); // the caller lets go; the open window stays
    // Any deletion queued when the caller let go would run here; the form survives because it is
    // still shown.
    flushDeletes();
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->isVisible());

    bool aliveAtEndOfHandler = false;
    frmProbe *raw = watch.data();
    // Captures the raw pointer because viewer has already been reset; the flush inside the handler
    // tests that the deletion is not delivered while the handler still runs.
    raw->onClose = [raw, &watch, &aliveAtEndOfHandler] {
        raw->unload();
        flushDeletes();
        aliveAtEndOfHandler = !watch.isNull();
    };
    QTest::mouseClick(raw->cmdClose.get(), Qt::LeftButton);
    EXPECT_TRUE(aliveAtEndOfHandler);
    // After the handler returns, the queued deletion runs on this flush, and the QPointer goes
    // null.
    flushDeletes();
    EXPECT_TRUE(watch.isNull()) << "released once unloaded and no longer held";
}

// unloadAll asks the most recently loaded form first. Here third answers Yes and second answers
// No, so unloadAll returns false, third is unloaded, and first is never asked.
TEST(FormLifeCycle, UnloadAllAsksEachExitQuestionAndStopsAtTheFirstNo)
{
    ScriptedUi ui;
    frmProbe &first = ui::DefaultInstance<frmProbe>();
    frmSecond &second = ui::DefaultInstance<frmSecond>();
    frmThird &third = ui::DefaultInstance<frmThird>();
    // The casts give the initializer list a single element type, frmProbe *.
    for (frmProbe *form :
         {static_cast<frmProbe *>(&first), static_cast<frmProbe *>(&second), static_cast<frmProbe *>(&third)}) {
        form->AskOnExit = true;
        form->show();
    }

    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No);
    EXPECT_FALSE(ui::FormRegistry::unloadAll());
    EXPECT_FALSE(third.isLoaded()) << "the most recently loaded window closes first";
    EXPECT_TRUE(second.isLoaded());
    EXPECT_TRUE(first.isLoaded());
    EXPECT_FALSE(first.log.contains("unload asked")) << "nothing after the cancelled close is asked";

    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    // The second round asks only second and first, which remain loaded, so two Yes answers are
    // enough; afterwards no form is listed as loaded.
    EXPECT_TRUE(ui::FormRegistry::unloadAll());
    EXPECT_TRUE(ui::FormRegistry::loadedForms().isEmpty());

    QPointer<frmProbe> old(&first);
    // destroyAll queues deletion of the forms; after the flush the old default instance is gone,
    // and DefaultInstance makes a new, unloaded one.
    ui::FormRegistry::destroyAll();
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(ui::DefaultInstance<frmProbe>().isLoaded()) << "a fresh default instance after destroy-all";
}

TEST(FormLifeCycle, AMainWindowFrameHoldsMenusThatComeBackWithEveryLoad)
{
    ScriptedUi ui;
    frmShell &shell = ui::DefaultInstance<frmShell>();
    EXPECT_EQ(shell.mainWindow(), nullptr);
    shell.show();
    ASSERT_NE(shell.mainWindow(), nullptr);
    EXPECT_EQ(shell.mnuLogOff->text(), "Change Active User");
    // One top-level menu, "&File", from setupUi.
    EXPECT_EQ(shell.mainWindow()->menuBar()->actions().size(), 1);

    shell.unload();
    EXPECT_EQ(shell.mainWindow(), nullptr);
    EXPECT_EQ(shell.mnuLogOff.peek(), nullptr);
    shell.show();
    // Each load builds a new QMainWindow with its own menu bar, so the second load does not add a
    // second File menu.
    EXPECT_EQ(shell.mainWindow()->menuBar()->actions().size(), 1) << "one menu after the reload, not two";
}

// unload followed at once by show, with no event loop between them: the old controls are only
// queued for deletion, yet a search by name must find only the new txtCode.
TEST(FormLifeCycle, AReloadBeforeTheEventLoopRunsSeesOnlyTheNewControls)
{
    ScriptedUi ui;
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.show();
    ASSERT_TRUE(form.unload());
    form.show(); // no event loop in between: the old controls are not deleted yet
    // findChildren searches the whole subtree, so it would also find old controls still parented
    // anywhere under the form.
    const auto named = form.findChildren<ui::TextBox *>(QStringLiteral("txtCode"));
    ASSERT_EQ(named.size(), 1) << "the old controls are no longer the window's children";
    EXPECT_EQ(named.first(), form.txtCode.get());
}

TEST(FormLifeCycle, AMainWindowFrameIsPartOfTheFormNotAWindowOfItsOwn)
{
    ScriptedUi ui;
    frmShell &shell = ui::DefaultInstance<frmShell>();
    shell.show();
    ASSERT_NE(shell.mainWindow(), nullptr);
    // The embedded QMainWindow is a child widget shown inside the form, not a separate top-level
    // window.
    EXPECT_FALSE(shell.mainWindow()->isWindow());
    EXPECT_TRUE(shell.mainWindow()->isVisibleTo(&shell));
}

TEST(FormLifeCycle, AWindowOpenModelessIsBroughtForwardInsteadOfShownModally)
{
    ScriptedUi ui; // no script: a modal show would fail the test
    frmProbe &form = ui::DefaultInstance<frmProbe>();
    form.show();
    EXPECT_TRUE(form.bringForwardIfOpen());
    // showModal on a form already open modeless brings it forward; the form is not turned into a
    // modal session, and ScriptedUi records no modal show.
    ui::showModal(form);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isModalSession());
    EXPECT_TRUE(ui.modalsShown().isEmpty());

    form.unload();
    // Once unloaded, there is no open window to bring forward, so this returns false.
    EXPECT_FALSE(form.bringForwardIfOpen());
}

// Enter that no control takes clicks the window's default button; Esc that no control takes clicks the
// window's close button, whose handler may ask and stay; without an enabled close button Esc closes a
// window that asked for it, through its Form_Unload, and does nothing in any other window.
TEST(FormKeys, EnterClicksTheDefaultButtonAndEscTheCloseButtonOrClosesAWindowThatAsksForIt)
{
    ScriptedUi ui;
    // A stack instance rather than the default one, so this test's settings stay local to it.
    frmProbe probe;
    probe.show();
    // With no default button, Return in a text box changes nothing: the window stays visible and
    // cmdClose is not clicked.
    QTest::keyClick(probe.txtCode.get(), Qt::Key_Return);
    EXPECT_TRUE(probe.isVisible()) << "no default button: Enter does nothing";
    EXPECT_FALSE(probe.log.contains("close clicked"));

    probe.AskOnExit = true;
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No);
    // Esc clicks cmdClose, which logs "close clicked" and then asks the exit question; the No
    // keeps the form loaded.
    QTest::keyClick(probe.txtCode.get(), Qt::Key_Escape);
    EXPECT_EQ(probe.log.count("close clicked"), 1) << "Esc went through the Close button";
    EXPECT_TRUE(probe.isLoaded()) << "the button's question kept the window";
    // verify() checks that every queued message expectation was used.
    ui.verify();

    probe.setDefaultButton(probe.cmdClose.get());
    // The handler is replaced with one that only logs, so a click through Return cannot close the
    // form.
    probe.onClose = [&probe] {
        probe.log << "default";
    };
    EXPECT_TRUE(probe.cmdClose->isDefault());
    QTest::keyClick(probe.txtCode.get(), Qt::Key_Return);
    EXPECT_EQ(probe.log.count("default"), 1);
    probe.cmdClose->setEnabled(false);
    // Key_Enter, the keypad key, is handled like Return, but a disabled default button is not
    // clicked.
    QTest::keyClick(probe.txtName.get(), Qt::Key_Enter);
    EXPECT_EQ(probe.log.count("default"), 1) << "a disabled default button is not clicked";
    // With cmdClose disabled and setEscapeCloses not yet called, Esc does nothing.
    QTest::keyClick(probe.txtName.get(), Qt::Key_Escape);
    EXPECT_TRUE(probe.isLoaded()) << "a disabled close button is not clicked, and the window did not ask for Esc";

    // With setEscapeCloses, Esc closes the window as the close box does, so the exit question is
    // asked each time: No keeps the form, Yes unloads it.
    probe.setEscapeCloses(true);
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::No);
    QTest::keyClick(probe.txtName.get(), Qt::Key_Escape);
    EXPECT_TRUE(probe.isLoaded()) << "Esc closes as the close box does: the exit question may keep it";
    ui.expectMessage("Are you Sure you want to Exit ?", ui::Answer::Yes);
    QTest::keyClick(probe.txtName.get(), Qt::Key_Escape);
    EXPECT_FALSE(probe.isLoaded());
    ui.verify();
}

namespace {

// A wrapped note above a grid: the shape whose minimum Qt alone gets wrong.
class frmNoteAndGrid : public ui::Form
{
public:
    ui::Control<QLabel> lblNote {this, "lblNote"};
    ui::Control<ui::FlexGrid> grdLines {this, "grdLines"};

protected:
    // The note repeats its sentence six times so that it wraps. The grid gets stretch factor 1 in
    // the vertical layout, so it takes any added height.
    void setupUi(QWidget *content) override
    {
        auto *layout = new QVBoxLayout(content);
        QLabel *note
            = lblNote.bind(new QLabel(QStringLiteral("Lines are saved under one charge slip. ").repeated(6), content));
        note->setWordWrap(true);
        layout->addWidget(note);
        layout->addWidget(grdLines.bind(new ui::FlexGrid(content)), 1);
        // The design size: the sizing test expects the shown size to be this size raised to the
        // computed minimum wherever the minimum is larger.
        resize(200, 100);
    }
};

// Two buttons under a caption wider than they are.
class frmTwoButtons : public ui::Form
{
protected:
    void setupUi(QWidget *content) override
    {
        // The title is wider than the two buttons need, so the caption, not the layout, sets the
        // minimum width.
        setWindowTitle(QStringLiteral("Reports: Date Range"));
        auto *layout = new QHBoxLayout(content);
        layout->addWidget(new QPushButton(QStringLiteral("&Enter"), content));
        layout->addWidget(new QPushButton(QStringLiteral("&Close"), content));
    }
};

} // namespace

TEST(FormSizes, ASmallDialogIsWideEnoughForItsCaptionBesideTheTitleBarButtons)
{
    ScriptedUi ui;
    frmTwoButtons &form = ui::DefaultInstance<frmTwoButtons>();
    form.show();
    // Lets pending layout and resize events run before the minimum width is read.
    QCoreApplication::processEvents();
    QFont bold = form.font();
    bold.setBold(true);
    // The expected need is the bold advance of the caption plus 60 pixels, which the test's own
    // name reserves for the title bar's buttons.
    const auto captionNeeds = [&bold](const QString &caption) {
        return QFontMetrics(bold).horizontalAdvance(caption) + 60;
    };
    EXPECT_GE(form.minimumWidth(), captionNeeds(form.windowTitle()));
    EXPECT_GE(form.width(), form.minimumWidth());
    form.setWindowTitle(QStringLiteral("Daily Transaction Report for Every Patient Class"));
    EXPECT_GE(form.minimumWidth(), captionNeeds(form.windowTitle())) << "a longer caption widens it";
    form.setWindowTitle(QString());
    // With an empty title only the buttons set the minimum, so it falls below what the short
    // caption needed.
    EXPECT_LT(form.minimumWidth(), captionNeeds(QStringLiteral("Reports: Date Range"))) << "its buttons alone";
    form.unload();
}

// The quick answer from the regular face agrees with the bold measure at every width around the
// caption's own, for short and long captions alike.
TEST(FormSizes, TheCaptionFitsWhereTheBoldMeasureSaysSo)
{
    QWidget window;
    for (const QString &caption :
         {QStringLiteral("Sign In"), QStringLiteral("Reports: Date Range"), QStringLiteral("WWWWWWWW MMMMMMMM"),
          QStringLiteral("Daily Transaction Report for Every Patient Class")}) {
        window.setWindowTitle(caption);
        const int needs = ui::captionWidth(window);
        // Probes widths on both sides of the threshold: with needs = 150 the widths are 110, 149,
        // 150, 151, 190 and 300, and captionFits must answer false, false, true, true, true, true.
        for (const int width : {needs - 40, needs - 1, needs, needs + 1, needs + 40, needs * 2}) {
            EXPECT_EQ(ui::captionFits(window, width), needs <= width) << caption.toStdString() << " in " << width;
        }
    }
}

// A window the program makes taller while it shows stays inside its screen.
TEST(FormSizes, AWindowThatGrowsWhileShownStaysOnItsScreen)
{
    ScriptedUi ui;
    frmTwoButtons &form = ui::DefaultInstance<frmTwoButtons>();
    form.show();
    QCoreApplication::processEvents();
    const QRect area = form.screen()->availableGeometry();
    // Puts the frame 10 pixels above the bottom of the available area, so any growth in height
    // would push it past the bottom.
    form.move(area.left() + 40, area.bottom() - form.frameGeometry().height() - 10);
    // The new height is area.height() - 20, so the window must move up to stay inside the area
    // while keeping its left edge.
    form.resize(form.width(), area.height() - 20);
    EXPECT_TRUE(area.contains(form.frameGeometry())) << "moved up as far as it grew";
    EXPECT_EQ(form.frameGeometry().left(), area.left() + 40) << "and not sideways";
    // Wider than the area, it cannot fit, so its left edge is aligned with the area's left.
    form.resize(area.width() + 100, form.height());
    EXPECT_EQ(form.frameGeometry().left(), area.left()) << "wider than the screen: its left side shows";
    form.unload();
}

// The window's minimum holds the wrapped note at the narrowest width and the grid's few lines; it
// follows the controls when they change, and the grid takes what the window gains.
TEST(FormSizes, TheMinimumHoldsWrappedTextAndTheGridsLinesAndFollowsChanges)
{
    ScriptedUi ui;
    frmNoteAndGrid &form = ui::DefaultInstance<frmNoteAndGrid>();
    form.show();
    QCoreApplication::processEvents();
    const QSize least = form.minimumSize();
    // The shown size is the design size of 200 by 100, raised to the minimum in each dimension
    // where that is larger.
    EXPECT_EQ(form.size(), least.expandedTo(QSize(200, 100)));
    // A resize below the minimum is clamped to it.
    form.resize(1, 1);
    EXPECT_EQ(form.size(), least);
    QLabel *note = form.lblNote.get();
    ui::FlexGrid *grid = form.grdLines.get();
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is not cut";
    EXPECT_GE(grid->height(), grid->minimumSizeHint().height());
    EXPECT_GE(grid->width(), grid->minimumSizeHint().width());
    // The grid's minimum holds more than four rows at the default row height.
    EXPECT_GT(grid->minimumSizeHint().height(), 4 * grid->verticalHeader()->defaultSectionSize());
    EXPECT_FALSE(note->geometry().intersects(grid->geometry()));

    // Doubling the note's text makes the wrapped text taller, and after the events are processed
    // the form's minimum height must rise.
    note->setText(note->text().repeated(2));
    QCoreApplication::processEvents();
    EXPECT_GT(form.minimumHeight(), least.height()) << "a longer note needs more room";
    note->setText(QStringLiteral("Short."));
    QCoreApplication::processEvents();
    EXPECT_LT(form.minimumHeight(), least.height()) << "and a shorter one less";

    const int gridWidth = grid->width();
    const int gridHeight = grid->height();
    // In the vertical layout each widget spans the full width, so the grid widens by the whole
    // 100; its stretch factor makes it taller as well.
    form.resize(form.width() + 100, form.height() + 100);
    EXPECT_EQ(grid->width(), gridWidth + 100);
    EXPECT_GT(grid->height(), gridHeight);
}
