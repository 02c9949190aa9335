// The ward request save through the windows: complete lines into the log book under one time stamp,
// incomplete ones named, nothing saved said so, a failure leaving nothing and the window open.
#include "WardFixture.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "ward/WardEntryGrid.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

#include <QTest>

namespace {

QStringList nurseLogBookCalls()
{
    QStringList texts;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls()) {
        if (entry.name.contains(QLatin1String("Nurse_AppendNurseLogBook"))) {
            texts << entry.text();
        }
    }
    return texts;
}

} // namespace

class WardSaveTest : public WardTest
{
protected:
    // One medicine line keyed from its Code: the item, the dosage (whose frequency is the
    // quantity), remarks.
    static void keyMedicine(const char *code, const char *dosage, const char *remarks = "")
    {
        type(QString::fromLatin1(code));
        press(Qt::Key_Return);
        type(QString::fromLatin1(dosage));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QString::fromLatin1(remarks));
        press(Qt::Key_Return);
    }

    static void clickSave(WardRequestWindow &window)
    {
        QTest::mouseClick(window.cmdMedOption(WardRequestWindow::CmdSave), Qt::LeftButton);
    }
};

TEST_F(WardSaveTest, CompleteLinesAreSavedAndIncompleteOnesNamed)
{
    bool closed = false;
    open<frmPHEntry>([&](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        keyMedicine("20101", "bid", "after meals");
        // A free line, then an item without its dosage.
        type("00");
        press(Qt::Key_Return);
        type("ice pack");
        press(Qt::Key_Return);
        type("od");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type("20102");
        press(Qt::Key_Return);
        ui.expectMessage("2 request lines saved.\nNot saved, incomplete: line 3 (no Freq., Quantity).")
            .withIcon(ui::Icon::Information)
            .withTitle("Message");
        clickSave(window);
        closed = !window.isLoaded();
    });
    EXPECT_TRUE(closed) << "a successful save closes the window";
    EXPECT_EQ(logBookLines(),
              (QStringList {"0000101|100101|I|PH|PH|NU|20101|FUROSEMIDE 20MG/2ML AMPULE|2.0|91.5|BID|1004|AFTER "
                            "MEALS|1203|2026-12-05 14:07:09|",
                            "0000101|100101|I|PH|PH|NU|00|ICE PACK|1.0|0.0|OD|1004||1203|2026-12-05 14:07:09|"}));
    EXPECT_EQ(nurseLogBookCalls().value(0),
              "STATION..Nurse_AppendNurseLogBook '0000101','100101','I','20101','91.5','2','BID','PH','12/05/2026 "
              "02:07:09 PM','PH','1004','','1203','AFTER MEALS','FUROSEMIDE 20MG/2ML AMPULE','NU','N','0','0','0','0',"
              "0");
}

// A save closes without a word when every line went; lines left out are named, and with no complete
// line nothing is saved and the window stays.
TEST_F(WardSaveTest, ASaveOfEveryLineClosesSilently)
{
    const struct
    {
        const char *name;
        QList<const char *> complete; // medicine codes keyed with a dosage
        const char *incompleteCode; // keyed without its dosage, or none
        const char *message; // none when the save says nothing
        int linesSaved;
        bool closes;
    } cases[] = {
        {"one line", {"20101"}, nullptr, nullptr, 1, true},
        {"three lines", {"20102", "20103", "20104"}, nullptr, nullptr, 3, true},
        {"one left out",
         {"20105"},
         "20106",
         "1 request line saved.\nNot saved, incomplete: line 2 (no Freq., Quantity).",
         1,
         true},
        {"none complete",
         {},
         "20107",
         "There is nothing to save.\nNot saved, incomplete: line 1 (no Freq., Quantity).",
         0,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(logBookLines().size());
        bool closed = false;
        open<frmPHEntry>([&](frmPHEntry &window) {
            chooseConfined(window, Dizon);
            for (const char *code : c.complete) {
                keyMedicine(code, "od");
            }
            if (c.incompleteCode) {
                type(QString::fromLatin1(c.incompleteCode));
                press(Qt::Key_Return);
            }
            if (c.message) {
                ui.expectMessage(QString::fromLatin1(c.message));
            }
            clickSave(window);
            ui.verify();
            closed = !window.isLoaded();
            if (!closed) {
                window.forceUnload();
            }
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(int(logBookLines().size()) - before, c.linesSaved);
    }
}

// An out-patient's supply line: the quantity still in its editor is committed by the click, the
// line carries the out-patient price, the type "O" and no doctor.
TEST_F(WardSaveTest, TheEntryInTheEditorCountsAndAnOutPatientIsSavedAsOne)
{
    open<frmCSEntry>([this](frmCSEntry &window) {
        window.optType.setValue(WardRequestWindow::OptOpdPatients, true);
        window.txtPName->setFocus();
        type(HmoVisit);
        press(Qt::Key_Return);
        type("30101");
        press(Qt::Key_Return);
        type("2");
        clickSave(window);
    });
    EXPECT_EQ(logBookLines(),
              QStringList {"0000110|500102B|O|CS|CS|NU|30101|DISPOSABLE SYRINGE 3CC|2.0|26.4||||1203|2026-12-05 "
                           "14:07:09|"});
}

TEST_F(WardSaveTest, WithoutACompleteLineNothingIsSavedAndTheWindowStays)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        ui.expectMessage("There is nothing to save.").withIcon(ui::Icon::Exclamation).withTitle("Message");
        clickSave(window);
        ui.verify();

        chooseConfined(window, Dizon);
        type("20101");
        press(Qt::Key_Return);
        ui.expectMessage("There is nothing to save.\nNot saved, incomplete: line 1 (no Freq., Quantity).");
        clickSave(window);
        ui.verify();
        EXPECT_TRUE(window.isLoaded());
        EXPECT_EQ(window.mshflexEntry->TextMatrix(1, WardEntryGrid::ColCode), "20101");
    });
    EXPECT_TRUE(nurseLogBookCalls().isEmpty());
    EXPECT_TRUE(logBookLines().isEmpty());
}

TEST_F(WardSaveTest, AFailureOnTheThirdOfFiveLinesLeavesNothingAndTheWindowOpen)
{
    open<frmPHEntry>([this](frmPHEntry &window) {
        chooseConfined(window, Dizon);
        for (const char *code : {"20101", "20102", "20103", "20104", "20105"}) {
            keyMedicine(code, "od");
        }
        ASSERT_EQ(entryGrid(window).completeLines().size(), 5);
        const QString before = data.contents();
        // The server's clock, then the first two lines; the third fails.
        db::failNthStatement(4);
        ui.expectMessageStartingWith("Error While Saving Pharmacy Requests  ").withIcon(ui::Icon::None);
        clickSave(window);
        ui.verify();
        db::clearStatementFault();
        EXPECT_EQ(nurseLogBookCalls().size(), 3) << "two lines written before the third failed";
        EXPECT_EQ(data.contents(), before);
        EXPECT_TRUE(window.isLoaded());
        EXPECT_EQ(entryGrid(window).completeLines().size(), 5) << "the lines are kept for another try";
        EXPECT_EQ(window.txtIdNum->text(), Dizon);

        clickSave(window);
    });
    const QStringList lines = logBookLines();
    ASSERT_EQ(lines.size(), 5);
    for (const QString &line : lines) {
        EXPECT_TRUE(line.endsWith("|2026-12-05 14:07:09|")) << line.toStdString();
    }
}
