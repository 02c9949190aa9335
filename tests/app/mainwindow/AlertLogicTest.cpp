// The pending alert's flash and ticker, the discharge announcement, the birthday check and the
// out-patient charge entry's decision table.
#include "app/BirthdayGreeting.h"
#include "app/ChargeEntryDecision.h"
#include "app/DischargeAnnouncement.h"
#include "app/PendingAlert.h"
#include "platform/value/Value.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

TEST(PendingAlertTicker, TypesOneCharacterPerTickHoldsTheTextOneTickAndStartsAgain)
{
    PendingAlert alert;
    const QString text = PendingAlert::tickerText();
    // The 27 characters are typed one per tick, plus one tick held, which makes the cycle of 28
    // ticks.
    ASSERT_EQ(text.size(), 27);
    QString shown = "old";
    QStringList captions;
    // A tick that gives no caption keeps the one shown before, as a label would; the three ticks
    // past the first cycle check that typing starts again.
    for (int tick = 0; tick < 28 + 3; ++tick) {
        if (const auto caption = alert.nextTickerCaption()) {
            shown = *caption;
        }
        captions << shown;
    }
    // The first tick shows empty text, and index 27 shows the whole text.
    EXPECT_EQ(captions[0], "");
    EXPECT_EQ(captions[1], "T");
    EXPECT_EQ(captions[2], "Th");
    EXPECT_EQ(captions[27], text);
    EXPECT_EQ(captions[28], text) << "held for one tick";
    EXPECT_EQ(captions[29], "T") << "a cycle of 28 ticks";
    EXPECT_EQ(captions[30], "Th");
}

TEST(PendingAlertFlash, AlternatesTheTwoColoursOnEveryTick)
{
    PendingAlert alert;
    // Each call answers the other colour than the call before; after three calls FlashToggle is 1.
    EXPECT_EQ(alert.nextFlashColor(), 0xCBE3C8u);
    EXPECT_EQ(alert.nextFlashColor(), 0x79A696u);
    EXPECT_EQ(alert.nextFlashColor(), 0xCBE3C8u);
    EXPECT_EQ(alert.FlashToggle, 1);
}

TEST(DischargeAnnouncementPlay, QueuesOneBatchAndNoneWhileTheCharacterIsBusy)
{
    auto log = std::make_shared<QStringList>();
    FakeCharacter merlin(log);

    // One play queues nine commands: move, show, six spoken lines and hide.
    EXPECT_TRUE(DischargeAnnouncement::play(merlin));
    const QStringList batch {"MoveTo 650,60",
                             "Show",
                             "Speak You Have Received a Discharge Notice.",
                             "Speak You Have Received a Discharge Notice.",
                             "Speak You Have Received a Discharge Notice!",
                             "Speak Check if the Patients are Cleared in your Department.",
                             "Speak You Have Received a Discharge Notice!",
                             "Speak Check if the Patients are Cleared in your Department.",
                             "Hide"};
    EXPECT_EQ(*log, batch);

    // While the first batch is still unplayed, play refuses and queues nothing.
    EXPECT_FALSE(DischargeAnnouncement::play(merlin)) << "still playing the first batch";
    EXPECT_EQ(log->size(), batch.size());

    // Once the character has played everything, a new play queues a second, identical batch, for
    // 18 commands in all.
    merlin.playAll();
    EXPECT_TRUE(DischargeAnnouncement::play(merlin));
    EXPECT_EQ(log->size(), 2 * batch.size());
}

TEST(BirthdayCheck, MonthAndDayOfTheStoredDateAgainstToday)
{
    struct Case
    {
        const char *name;
        Value birthDate;
        QDate today;
        bool greeted;
    };
    const QDateTime born(QDate(1985, 12, 5), QTime(0, 0));
    // Only the month and day count, not the year; a 29 February birth date greets only in a leap
    // year, not on 28 February or 1 March, and a null value or text that is no date never greets.
    const Case cases[] = {
        {"same month and day, another year", Value(born), QDate(2026, 12, 5), true},
        {"the day before", Value(born), QDate(2026, 12, 4), false},
        {"same day of another month", Value(born), QDate(2026, 11, 5), false},
        {"29 February on 29 February", Value(QDateTime(QDate(1996, 2, 29), QTime())), QDate(2028, 2, 29), true},
        {"29 February on 28 February", Value(QDateTime(QDate(1996, 2, 29), QTime())), QDate(2027, 2, 28), false},
        {"29 February on 1 March", Value(QDateTime(QDate(1996, 2, 29), QTime())), QDate(2027, 3, 1), false},
        {"no date", Value(), QDate(2026, 12, 5), false},
        {"text that is no date", Value("unknown"), QDate(2026, 12, 5), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BirthdayGreeting::isBirthday(c.birthDate, c.today), c.greeted) << c.name;
    }
}

TEST(ChargeEntryDecisionTable, BillingDateInvoiceAndLateCharges)
{
    using Outcome = ChargeEntryDecision::Outcome;
    struct Case
    {
        const char *billingDate;
        const char *invoice;
        const char *lateCharges;
        Outcome outcome;
    };
    // Without a billing date the request opens; with a billing date and an invoice nothing
    // happens; with a billing date and no invoice, only "True" late charges open the request and
    // anything else closes the bill. An invoice of spaces counts as none.
    const Case cases[] = {
        {"", "", "False", Outcome::OpenRequest},
        {"", "SI-0000001", "False", Outcome::OpenRequest},
        {"12/01/2026", "", "True", Outcome::OpenRequest},
        {"12/01/2026", "", "False", Outcome::ClosedBill},
        {"12/01/2026", "", "", Outcome::ClosedBill},
        {"12/01/2026", "SI-0000001", "True", Outcome::Nothing},
        {"12/01/2026", "SI-0000001", "False", Outcome::Nothing},
        {"12/01/2026", "  ", "False", Outcome::ClosedBill},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChargeEntryDecision::decide(c.billingDate, c.invoice, c.lateCharges), c.outcome)
            << c.billingDate << " / " << c.invoice << " / " << c.lateCharges;
    }
}

} // namespace
