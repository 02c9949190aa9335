// The character: loading by name, clicks with the id, requests played in order, Stop.
#include "platform/agent/AgentControl.h"
#include "platform/agent/WizardCharacter.h"
#include "support/Fakes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using agent::AgentControl;
using agent::WizardCharacter;

TEST(AgentControl, LoadsTheWizardByItsFileNameOnlyAndFindsItByIdInAnyCase)
{
    QWidget area;
    AgentControl control(&area);
    agent::Character &merlin = control.load("merlin", "/opt/vintrel/MERLIN.ACS");
    EXPECT_EQ(&control.character("Merlin"), &merlin);
    EXPECT_EQ(&control.load("merlin", "/opt/vintrel/merlin.acs"), &merlin);
    EXPECT_THROW(control.load("genie", "/opt/vintrel/genie.acs"), std::runtime_error);
    EXPECT_FALSE(control.isLoaded("genie"));
    EXPECT_THROW(control.character("genie"), std::out_of_range);
}

TEST(AgentControl, AClickOnTheFigureGivesTheCharactersId)
{
    QWidget area;
    area.resize(400, 300);
    area.show();
    AgentControl control(&area);
    auto &wizard = dynamic_cast<WizardCharacter &>(control.load("merlin", "merlin.acs"));
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });
    wizard.Show();
    wizard.finishCurrentRequest();
    QWidget *figure = const_cast<QWidget *>(wizard.figure());
    // The figure's shape is what it paints: a click on its robe reaches it, one in a corner does not.
    QTest::mouseClick(figure, Qt::LeftButton, {}, QPoint(56, 110));
    EXPECT_EQ(clicks, QStringList {"merlin"});
    EXPECT_FALSE(figure->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(figure->mask().contains(QPoint(56, 110)));
}

// By keys: Tab reaches the shown figure, Enter or Space clicks it; another key does nothing.
TEST(AgentControl, TabReachesTheFigureAndEnterOrSpaceClicksIt)
{
    QWidget area;
    area.resize(400, 300);
    auto *box = new QLineEdit(&area);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    AgentControl control(&area);
    auto &wizard = dynamic_cast<WizardCharacter &>(control.load("merlin", "merlin.acs"));
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });
    wizard.Show();
    wizard.finishCurrentRequest();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), wizard.figure());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_A, Qt::Key_Enter}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    EXPECT_EQ(clicks, QStringList({"merlin", "merlin", "merlin"}));
}

TEST(WizardCharacter, PlaysRequestsOneAfterAnotherInTheOrderGiven)
{
    QWidget area;
    area.resize(1000, 600);
    area.show();
    WizardCharacter wizard(&area);
    wizard.MoveTo(650, 60);
    wizard.Show();
    wizard.Speak("You Have Received a Discharge Notice.");
    wizard.Speak("Check if the Patients are Cleared in your Department.");
    wizard.Hide();

    // The move plays at once; the rest wait their turn.
    EXPECT_EQ(wizard.figure()->pos(), QPoint(650, 60));
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(wizard.isBusy());
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(wizard.balloon()->isVisible());
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.balloon()->isVisible());
    EXPECT_EQ(wizard.balloonText(), "You Have Received a Discharge Notice.");
    wizard.finishCurrentRequest();
    EXPECT_EQ(wizard.balloonText(), "Check if the Patients are Cleared in your Department.");
    EXPECT_TRUE(wizard.isVisible());
    wizard.finishCurrentRequest();
    EXPECT_FALSE(wizard.balloon()->isVisible());
    EXPECT_FALSE(wizard.isVisible());
    wizard.finishCurrentRequest();
    EXPECT_FALSE(wizard.isBusy());
}

TEST(WizardCharacter, StopDropsTheRequestUnderWayAndEveryQueuedOne)
{
    QWidget area;
    area.resize(1000, 600);
    area.show();
    WizardCharacter wizard(&area);
    wizard.Show();
    wizard.finishCurrentRequest();
    wizard.Speak("first");
    wizard.Speak("second");
    wizard.Hide();
    ASSERT_TRUE(wizard.balloon()->isVisible());

    wizard.Stop();
    EXPECT_FALSE(wizard.isBusy());
    EXPECT_FALSE(wizard.balloon()->isVisible());
    EXPECT_TRUE(wizard.isVisible()); // Stop does not hide; the queued Hide is gone
    wizard.finishCurrentRequest();
    EXPECT_TRUE(wizard.isVisible());

    // A request after Stop plays at once.
    wizard.Speak("third");
    EXPECT_TRUE(wizard.isBusy());
    EXPECT_EQ(wizard.balloonText(), "third");
    EXPECT_TRUE(wizard.balloon()->isVisible());
}

TEST(FakeCharacters, StandInForTheWizardRecordingRequestsAndClicks)
{
    FakeCharacters fakes;
    AgentControl control(nullptr);
    agent::Character &merlin = control.load("merlin", "merlin.acs");
    ASSERT_EQ(&merlin, fakes.last());
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });

    merlin.MoveTo(650, 60);
    merlin.Show();
    merlin.Speak("You Have Received a Discharge Notice.");
    merlin.Hide();
    EXPECT_EQ(fakes.log(),
              (QStringList {"MoveTo 650,60", "Show", "Speak You Have Received a Discharge Notice.", "Hide"}));
    EXPECT_TRUE(merlin.isBusy());
    fakes.last()->playAll();
    EXPECT_FALSE(merlin.isBusy());
    merlin.Speak("again");
    merlin.Stop();
    EXPECT_FALSE(merlin.isBusy());
    fakes.last()->click();
    EXPECT_EQ(clicks, QStringList {"merlin"});
}

TEST(WizardCharacter, LivesInsideItsAreaAsAChildAndNeverCoversWhatItKeepsClear)
{
    QWidget window;
    window.resize(1000, 600);
    auto *area = new QWidget(&window);
    area->setGeometry(180, 0, 820, 600);
    // The ticker and an alert button along the area's top, as the main window has them.
    auto *ticker = new QWidget(area);
    ticker->setGeometry(310, 34, 253, 17);
    auto *alert = new QWidget(area);
    alert->setGeometry(562, 14, 36, 36);
    alert->hide(); // hidden, its place is still kept
    window.show();
    WizardCharacter wizard(area);
    wizard.setKeepClear({ticker, alert});

    const QPoint wanted[] = {{650, 60}, {400, 0}, {560, 10}, {5000, 5000}, {-50, -50}};
    for (const QPoint &at : wanted) {
        wizard.MoveTo(at.x(), at.y());
        wizard.Show();
        wizard.Speak("You Have Received a Discharge Notice.");
        wizard.finishCurrentRequest();
        wizard.finishCurrentRequest();
        const QWidget *figure = wizard.figure();
        const QWidget *balloon = wizard.balloon();
        ASSERT_TRUE(balloon->isVisible());
        for (const QWidget *part : {figure, balloon}) {
            EXPECT_EQ(part->parentWidget(), area);
            EXPECT_FALSE(part->isWindow());
            EXPECT_TRUE(area->rect().contains(part->geometry())) << at.x() << "," << at.y();
            EXPECT_FALSE(part->geometry().intersects(ticker->geometry())) << at.x() << "," << at.y();
            EXPECT_FALSE(part->geometry().intersects(alert->geometry())) << at.x() << "," << at.y();
        }
        wizard.Stop();
    }
    // A smaller area keeps the character inside.
    area->resize(400, 300);
    EXPECT_TRUE(area->rect().contains(wizard.figure()->geometry()));
}
