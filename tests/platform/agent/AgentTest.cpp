// The character: loading by name, clicks with the id, requests played in order, Stop.
#include "platform/agent/AgentControl.h"
#include "platform/agent/WizardCharacter.h"
#include "support/Fakes.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using agent::AgentControl;
using agent::WizardCharacter;

TEST(AgentControl, LoadsTheWizardByItsFileNameOnlyAndFindsItByIdInAnyCase)
{
    AgentControl control;
    agent::Character &merlin = control.load("merlin", "/opt/vintrel/MERLIN.ACS");
    EXPECT_EQ(&control.character("Merlin"), &merlin);
    EXPECT_EQ(&control.load("merlin", "/opt/vintrel/merlin.acs"), &merlin);
    EXPECT_THROW(control.load("genie", "/opt/vintrel/genie.acs"), std::runtime_error);
    EXPECT_FALSE(control.isLoaded("genie"));
    EXPECT_THROW(control.character("genie"), std::out_of_range);
}

TEST(AgentControl, AClickOnTheFigureGivesTheCharactersId)
{
    AgentControl control;
    auto &wizard = dynamic_cast<WizardCharacter &>(control.load("merlin", "merlin.acs"));
    QStringList clicks;
    QObject::connect(&control, &AgentControl::Click, [&](const QString &id) { clicks << id; });
    wizard.Show();
    QTest::mouseClick(const_cast<QWidget *>(wizard.figure()), Qt::LeftButton);
    EXPECT_EQ(clicks, QStringList {"merlin"});
}

TEST(WizardCharacter, PlaysRequestsOneAfterAnotherInTheOrderGiven)
{
    WizardCharacter wizard;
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
    WizardCharacter wizard;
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
    AgentControl control;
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
