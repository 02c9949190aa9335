// Message boxes and the handler guard: scripted answers, default title, failures reported once.
#include "ProbeWindows.h"
#include "platform/ui/WaitCursor.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Messages, AnswersComeFromTheScriptAndTheTitleDefaultsToTheProgramName)
{
    ScriptedUi ui;
    ui.expectMessage("Record Saved.").withIcon(ui::Icon::Information).withTitle("Vintrel");
    ui.expectMessage("Delete this line?", ui::Answer::No).withButtons(ui::Buttons::YesNo).withTitle("Message");

    // No answer is scripted for this message, and the call with OK buttons still yields
    // Answer::Ok.
    EXPECT_EQ(ui::message("Record Saved.", ui::Buttons::OK, ui::Icon::Information), ui::Answer::Ok);
    EXPECT_EQ(ui::message("Delete this line?", ui::Buttons::YesNo, ui::Icon::Question, "Message"), ui::Answer::No);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages().at(0).title, "Vintrel");
}

TEST(Messages, AnUnexpectedOrMissingMessageFailsTheTest)
{
    // In the first block the failure is raised when the message is shown. In the second it is
    // raised when the ScriptedUi goes out of scope with an expectation left unmet.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui::message("Surprise");
        },
        "Unexpected message \"Surprise\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.expectMessage("Record Saved.");
        },
        "Expected message never shown: \"Record Saved.\"");
}

TEST(HandlerGuard, AThrowingHandlerShowsOneMessageAndTheProgramGoesOn)
{
    ScriptedUi ui;
    frmProbe &window = ui::DefaultInstance<frmProbe>();
    window.show();
    int runs = 0;
    // The count picks what each click does: the first throws a std::runtime_error, the second
    // throws a bare int, and the third returns normally.
    window.onClose = [&runs] {
        ++runs;
        ui::WaitCursor hourglass;
        if (runs == 1) {
            throw std::runtime_error("Cannot open database NUCLEAR.");
        }
        if (runs == 2) {
            throw 42;
        }
    };

    ui.expectMessage("Cannot open database NUCLEAR.").withIcon(ui::Icon::Critical).withTitle("Vintrel");
    QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is restored on the failing path";
    EXPECT_EQ(ui.messages().size(), 1);

    // A throw that is not a std::exception carries no text, so the expected message is a generic
    // one.
    ui.expectMessage("An unexpected error occurred.").withIcon(ui::Icon::Critical);
    QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);

    // This third click throws nothing, so no message is expected and the message count stays at 2.
    QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);
    EXPECT_EQ(runs, 3) << "the window keeps working after its failures";
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(window.isLoaded());
}

TEST(HandlerGuard, AFailingTimerSlotDoesNotReachTheEventLoop)
{
    ScriptedUi ui;
    frmProbe &window = ui::DefaultInstance<frmProbe>();
    window.show();
    QEventLoop loop;
    QTimer failing;
    failing.setSingleShot(true);
    // The lambda throws, so ui::guarded wraps it before connecting. The expected message below is
    // then shown while the event loop keeps running.
    QObject::connect(&failing, &QTimer::timeout, &window,
                     ui::guarded(&window, [] { throw std::runtime_error("Poll failed."); }));
    bool after = false;
    // The flag is set only if the loop is still dispatching events. Quitting here is also what
    // ends loop.exec below.
    QTimer::singleShot(0, &window, [&] {
        after = true;
        loop.quit();
    });
    failing.start(0);

    // This is set before loop.exec, because the message appears while the loop runs.
    ui.expectMessage("Poll failed.");
    loop.exec();
    EXPECT_TRUE(after);
}

TEST(Messages, TheProductionBoxRefusesToWaitWhereNoOneCanAnswer)
{
    ScriptedUi ui;
    ui::MessageBox *scripted = ui::MessageBox::install(nullptr);
    EXPECT_THROW(ui::message("Record Saved."), std::logic_error);
    ui::MessageBox::install(scripted);
}
