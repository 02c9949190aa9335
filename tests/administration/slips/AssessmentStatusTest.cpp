// The cash assessment status: each standing against Revoke (refusals by the status text, no
// confirmation, every line of the assessment changed in the table, the selected one on screen), a failure at any
// statement of the revocation, an assessment paid meanwhile, searches and the buttons, and the
// re-print of a whole assessment with its unit prices and framed fee lines.
#include "SlipFixture.h"
#include "administration/CashAssessmentStatus.h"
#include "administration/frmAssessmentStatus.h"
#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/StatementFault.h"
#include "platform/ui/ModalRunner.h"
#include "platform/value/Format.h"
#include "support/Keyboard.h"
#include "support/StatementFaults.h"

using keys::press;
using keys::type;

namespace {

TEST(CashAssessmentSlipTest, UnitPricesAndFramedLinesOfOneAssessment)
{
    struct Case
    {
        std::optional<qint64> quantity;
        const char *amount;
        const char *unitPrice;
    };
    for (const Case &c : {Case {4, "1000", "250.00"}, Case {3, "1000", "333.33"}, Case {0, "1500", "1500.00"},
                          Case {-2, "1500", "1500.00"}, Case {std::nullopt, "1500", "1500.00"}}) {
        EXPECT_EQ(
            format::fixed2(CashAssessmentStatus::unitPrice(c.quantity, *Money::parse(QString::fromLatin1(c.amount)))),
            QLatin1String(c.unitPrice));
    }

    // Builds one assessment line from plain values, with the amount made from a whole number.
    const auto line
        = [](const char *ref, const char *code, const char *exam, const char *revenue, qint64 quantity, qint64 amount) {
              AssessmentLine l;
              l.refNum = QLatin1String(ref);
              l.code = QLatin1String(code);
              l.exam = QLatin1String(exam);
              l.revenueId = QLatin1String(revenue);
              l.quantity = quantity;
              l.amount = Money::fromInteger(amount);
              return l;
          };
    // Two lines belong to NU7 and one to NU8. The NU7 fee line has revenue MD and a quantity of 0.
    const QList<AssessmentLine> lines {line("NU7", "102", "THYROID SCAN", "NU", 2, 3000),
                                       line("NU8", "105", "RENAL SCAN", "NU", 1, 6200),
                                       line("NU7", "1001", "(PF) DR. VILLANUEVA, ERNESTO", "MD", 0, 1000)};
    QStringList printed;
    // Only NU7's lines come out, and the NU8 line is left off the slip. 3000 over quantity 2 gives
    // a unit price of 1500.00. The zero-quantity fee line keeps its 1000.00 amount as its unit
    // price, and its description is framed in "**". The last field carries each line's revenue id.
    for (const ChargeSlipPrint::BufferLine &b : CashAssessmentStatus::slipLines(lines, QStringLiteral("NU7"), "NU")) {
        printed << QStringList {b.code,
                                b.description,
                                QString::number(b.quantity),
                                format::fixed2(b.unitPrice),
                                format::fixed2(b.amount),
                                b.department}
                       .join(QLatin1Char('|'));
    }
    EXPECT_EQ(printed,
              QStringList({"102|THYROID SCAN|2|1500.00|3000.00|NU",
                           "1001|** (PF) DR. VILLANUEVA, ERNESTO **|0|1000.00|1000.00|MD"}));
}

// Fixture for the status window and its list, built on the slip fixture's data and database
// helpers.
class AssessmentStatusTest : public SlipTest
{
protected:
    // The status window, the walk-in's lines searched, the first line selected; the script runs, then Close.
    void withWalkInListed(const std::function<void(frmAssessmentStatus &)> &script)
    {
        // The handler is registered before the window is shown and runs once it opens modally.
        // Typing the walk-in id and Return runs the search, so the list is filled before the
        // script acts.
        ui.onModal<frmAssessmentStatus>([&](frmAssessmentStatus &window) {
            window.txtSearch->setFocus();
            type(WalkIn);
            press(Qt::Key_Return);
            script(window);
            // Close is clicked only while the window is still loaded after the script has run.
            if (window.isLoaded()) {
                window.btnClose->click();
            }
        });
        // Showing the window runs the handler above; verify then checks that every expected
        // message appeared.
        ui::showModal(ui::DefaultInstance<frmAssessmentStatus>());
        ui.verify();
    }
    // The items of an assessment (of every one when none is named) as "icon status record-status".
    static QStringList items(frmAssessmentStatus &window, const QString &refNum = QString())
    {
        QStringList texts;
        ui::ListView *list = window.lvwListAssessment.get();
        // List items are numbered from 1 to itemCount.
        for (int n = 1; n <= list->itemCount(); ++n) {
            QTreeWidgetItem *item = list->item(n);
            // An empty refNum takes every item, and otherwise only those whose reference column
            // matches.
            if (refNum.isEmpty() || list->subItem(item, frmAssessmentStatus::ColRefNum) == refNum) {
                texts << QStringList {list->smallIconKey(item), list->subItem(item, frmAssessmentStatus::ColStatus),
                                      list->subItem(item, frmAssessmentStatus::ColRecordStatus)}
                             .join(QLatin1Char(' '));
            }
        }
        return texts;
    }
    // Selects the first item of an assessment.
    static void select(frmAssessmentStatus &window, const QString &refNum)
    {
        ui::ListView *list = window.lvwListAssessment.get();
        // The walk runs from the last item to the first, so the final selection made is the first
        // item of the assessment.
        for (int n = list->itemCount(); n >= 1; --n) {
            if (list->subItem(list->item(n), frmAssessmentStatus::ColRefNum) == refNum) {
                list->setSelectedItem(list->item(n));
            }
        }
    }
};

// Revoke acts at once, without a question, and goes by the status text; the call names the
// assessment only, and only the selected line shows the change until the next search.
TEST_F(AssessmentStatusTest, EachStandingAgainstRevoke)
{
    struct Case
    {
        const char *recordStatus;
        const char *orNumber;
        const char *message;
        ui::Icon icon;
        const char *itemsAfter; // both lines, by "icon status record-status"; the first is selected
        // The table's record statuses for the assessment, as recordStatuses gives them, once the
        // window has closed.
        const char *tableAfter;
        bool called;
    };
    // A pending assessment is revoked in the table on both lines. Only its selected item shows
    // REVOKED, and the other still reads PENDING. A status of paid or revoked is refused from the
    // list's text, with no call to the server. A voided one does reach the server.
    const Case cases[] = {
        {"", "", "Data is Successfully Revoked.", ui::Icon::None, "revoke REVOKED R|pending PENDING ", "R/, R/", true},
        {"1", "OR0099001", "Entry is already Paid.", ui::Icon::None, "paid PAID OR0099001 1|paid PAID OR0099001 1",
         "1/, 1/", false},
        {"1", "", "Entry is already Paid.", ui::Icon::None, "paid PAID 1|paid PAID 1", "1/, 1/", false},
        {"R", "", "Entry is already Revoked.", ui::Icon::None, "revoke REVOKED R|revoke REVOKED R", "R/, R/", false},
        // A voided assessment's status is neither paid nor revoked: the server is asked and refuses.
        {"X", "", "Assessment No. NU804 is no longer pending; nothing was changed.", ui::Icon::Exclamation,
         "revoke VOIDED X|revoke VOIDED X", "X/, X/", true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.recordStatus);
        // Each case gets its own assessment, NU800 to NU804, so earlier cases cannot touch later
        // ones. The fifth case is NU804, the number its message names.
        const QString number = QStringLiteral("NU80%1").arg(n++);
        // Each assessment has a charge line and a zero-quantity fee line under revenue MD, both
        // with the case's record status and OR number.
        assess({number, "102", "NU", 1, "4375.00", c.recordStatus, c.orNumber});
        assess({number, "1001", "MD", 0, "1000.00", c.recordStatus, c.orNumber});
        withWalkInListed([&](frmAssessmentStatus &window) {
            select(window, number);
            ASSERT_TRUE(window.btnCancel->isEnabled());
            // The message is expected before the click, since it is shown during the click.
            ui.expectMessage(QLatin1String(c.message)).withIcon(c.icon).withTitle("Message");
            // Clearing the log leaves callsOf with only the calls made by this Revoke.
            db::CallLog::instance().clear();
            window.btnCancel->click();
            ui.verify();
            EXPECT_EQ(items(window, number).join(QLatin1Char('|')), QLatin1String(c.itemsAfter));
            EXPECT_EQ(callsOf(QStringLiteral("sp_Nuclear_RevokeAssessment")),
                      c.called ? QList<QList<Value>> {{number}} : QList<QList<Value>> {})
                << "the call names the assessment only";
        });
        // The table is checked after the window is closed, on both lines of the assessment.
        EXPECT_EQ(recordStatuses(number), QLatin1String(c.tableAfter));
    }
}

TEST_F(AssessmentStatusTest, AFailureAtAnyStatementOfTheRevocationChangesNothing)
{
    assess({"NU810", "102", "NU", 1, "4375.00", ""});
    assess({"NU810", "1001", "MD", 0, "1000.00", ""});
    // Each statement of the revocation is made to fail in turn, and the revocation is run again
    // for each one; the returned count is how many statements were failed.
    const int failed = failEachStatementInTurn(
        data, *gConnection, [] { CashAssessmentStatus(*gConnection).revoke(QStringLiteral("NU810")); });
    EXPECT_GE(failed, 1);
    // After the runs, the table holds both lines revoked, as one complete revocation leaves them.
    EXPECT_EQ(recordStatuses(QStringLiteral("NU810")), QStringLiteral("R/, R/"));
}

TEST_F(AssessmentStatusTest, AnAssessmentPaidMeanwhileIsNotRevoked)
{
    assess({"NU820", "102", "NU", 1, "4375.00", ""});
    withWalkInListed([&](frmAssessmentStatus &window) {
        // The row is paid behind the window's back after it was listed, so the list still shows it
        // as pending and Revoke goes on to the server.
        data.scalar(QStringLiteral("UPDATE tbNucCashAssessment SET RecordStatus = '1', ORNumber = 'OR0099002' "
                                   "WHERE AssessmentNum = 'NU820'"));
        ui.expectMessage(QStringLiteral("Assessment No. NU820 is no longer pending; nothing was changed."));
        window.btnCancel->click();
        ui.verify();
        // After the refusal the list shows the paid status and the new OR number from the table.
        EXPECT_EQ(items(window), QStringList({"paid PAID OR0099002 1"})) << "the list shows the server's view";
    });
    EXPECT_EQ(recordStatuses(QStringLiteral("NU820")), QStringLiteral("1/"));
}

// A search into a kept list writes its lines over the last ones in the same memory: a field a row
// leaves empty is empty, the lines beyond the new list are gone, and a failed search leaves none.
TEST_F(AssessmentStatusTest, ASearchIntoAKeptListRefillsItsMemoryAndAFailedOneLeavesNoLine)
{
    // Two lines for the walk-in, plus one line for another patient inserted directly with an empty
    // department code.
    assess({"NU850", "102", "NU", 2, "8750.00", ""});
    assess({"NU850", "1001", "MD", 0, "1000.00", ""});
    data.insert(QStringLiteral("tbNucCashAssessment"),
                {{"AssessmentNum", "NU851"},
                 {"RequestNum", "NUT900"},
                 {"HospNum", "W1006"},
                 {"IdNum", "W1006"},
                 {"PatientName", "REYES, ANA"},
                 {"TransDate", TestDataFolder::serverTime()},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"},
                 {"DeptCode", ""},
                 {"Quantity", 3},
                 {"Amount", "900.00"},
                 {"DoctorID", "0000"},
                 {"UserID", "1203"},
                 {"RecordStatus", ""}});
    // A missing quantity or amount prints as "-", so a missing value can be told apart from an
    // empty or zero one.
    const auto texts = [](const QList<AssessmentLine> &lines) {
        QStringList shown;
        for (const AssessmentLine &line : lines) {
            shown << QStringList {line.patientName,
                                  line.code,
                                  line.refNum,
                                  line.quantity ? QString::number(*line.quantity) : QStringLiteral("-"),
                                  line.amount ? line.amountText() : QStringLiteral("-"),
                                  line.status,
                                  line.assessId,
                                  line.idNum,
                                  line.revenueId,
                                  line.requestDoctor}
                         .join(QLatin1Char('|'));
        }
        return shown;
    };
    CashAssessmentStatus status(*gConnection);
    QList<AssessmentLine> kept;
    // Searching into kept fills the caller's list. It must match what a fresh search returns.
    status.find(WalkIn, kept);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(texts(kept), texts(status.find(WalkIn)));
    // The address of the list's storage is kept, so later searches can be checked for writing into
    // the same memory.
    const AssessmentLine *memory = kept.constData();

    // The other patient's search shrinks the list from two lines to one, still in the same
    // storage.
    status.find(QStringLiteral("W1006"), kept);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.constData(), memory);
    EXPECT_EQ(texts(kept), texts(status.find(QStringLiteral("W1006"))));
    // No requesting doctor on this line: none is left of the last list's.
    EXPECT_EQ(kept.first().requestDoctor, QString());

    // Searching for the walk-in again grows the list back to two lines, in the same memory.
    status.find(WalkIn, kept);
    EXPECT_EQ(kept.constData(), memory);
    EXPECT_EQ(texts(kept), texts(status.find(WalkIn)));

    // The next search's first statement is made to fail, so the search throws and the kept list is
    // left empty.
    db::failNthStatement(1);
    EXPECT_THROW(status.find(QStringLiteral("W1006"), kept), db::DbError);
    EXPECT_TRUE(kept.isEmpty());
}

TEST_F(AssessmentStatusTest, SearchesAndTheButtonsFollowTheSelection)
{
    assess({"NU830", "102", "NU", 2, "8750.00", ""});
    ui.onModal<frmAssessmentStatus>([&](frmAssessmentStatus &window) {
        // Today's assessments at opening, "Last Name" chosen.
        EXPECT_EQ(window.cmbSearch->listIndex(), 1);
        // At least one line is listed at opening, since NU830 was assessed today.
        EXPECT_GE(window.lvwListAssessment->itemCount(), 1);
        window.txtSearch->setFocus();
        type(QStringLiteral("nobody"));
        // Typed text is shown upper-cased.
        EXPECT_EQ(window.txtSearch->text(), QStringLiteral("NOBODY"));
        // The not-found message is expected before Return, because the search shows it.
        ui.expectMessage(QStringLiteral("No assessment was found for \"NOBODY\"."));
        press(Qt::Key_Return);
        // An empty result disables both Revoke and Print.
        EXPECT_EQ(window.lvwListAssessment->itemCount(), 0);
        EXPECT_FALSE(window.btnCancel->isEnabled());
        EXPECT_FALSE(window.btnPrint->isEnabled());
        // A later search by name lists lines again, and the buttons with them.
        window.txtSearch->clear();
        type(QStringLiteral("gomez, lito"));
        press(Qt::Key_Return);
        ASSERT_EQ(window.lvwListAssessment->itemCount(), 1);
        ui::ListView *list = window.lvwListAssessment.get();
        // The only item is looked up by its key "K1".
        QTreeWidgetItem *item = list->item(QStringLiteral("K1"));
        QStringList columns;
        for (int column = 1; column <= frmAssessmentStatus::ColRequestingDoctor; ++column) {
            columns << list->subItem(item, column);
        }
        // Column 0 holds the patient name. The further columns run up to the requesting doctor,
        // with the amount given thousands separators and the AssessID read from the table.
        EXPECT_EQ(list->subItem(item, 0) + QLatin1Char('|') + columns.join(QLatin1Char('|')),
                  QStringLiteral("GOMEZ, LITO BAUTISTA|102|THYROID SCAN (TC-99M PERTECHNETATE)|2|NU830|8,750.00|"
                                 "PENDING||%1|W1005|NU|DR. ANTONIO DE LEON")
                      .arg(data.scalar(QStringLiteral("SELECT AssessID FROM tbNucCashAssessment WHERE "
                                                      "AssessmentNum = 'NU830'"))
                               .toString()));
        EXPECT_TRUE(window.btnCancel->isEnabled());
        EXPECT_TRUE(window.btnPrint->isEnabled());
        // Clearing the selection disables Print.
        list->setSelectedItem(nullptr);
        EXPECT_FALSE(window.btnPrint->isEnabled());
        window.btnClose->click();
    });
    ui::showModal(ui::DefaultInstance<frmAssessmentStatus>());
    ui.verify();
}

TEST_F(AssessmentStatusTest, PrintShowsTheWholeAssessmentWhateverItsStanding)
{
    // NU840 is already revoked and still prints. NU841 is another assessment for the same patient
    // and must stay off the slip.
    assess({"NU840", "102", "NU", 2, "8750.00", "R"});
    assess({"NU841", "105", "NU", 1, "6200.00", ""});
    assess({"NU840", "1001", "MD", 0, "1000.00", "R"});
    QString slip;
    withWalkInListed([&](frmAssessmentStatus &window) {
        select(window, QStringLiteral("NU840"));
        db::CallLog::instance().clear();
        slip = printedSlip([&window] { window.btnPrint->click(); });
    });
    // The unit price with two decimals, the amount as the list's field gives it.
    const QList<QList<Value>> dumped = callsOf(QStringLiteral("sp_Nuclear_DumpChargeSlip"));
    // One dump call is made for each of NU840's two lines, each with seven parameters: code,
    // quantity, unit price and amount at indexes 0, 2, 3 and 4. For example, 8750 over quantity 2
    // gives a unit price of 4375.00.
    ASSERT_EQ(dumped.size(), 2);
    const struct
    {
        const char *code;
        const char *quantity;
        const char *unitPrice;
        const char *amount;
    } lines[] = {{"102", "2", "4375.00", "8750"}, {"1001", "0", "1000.00", "1000"}};
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(lines[n].code);
        ASSERT_EQ(dumped[n].size(), 7);
        EXPECT_EQ(dumped[n][0], Value(QLatin1String(lines[n].code)));
        EXPECT_EQ(dumped[n][2], Value(QLatin1String(lines[n].quantity)));
        EXPECT_EQ(dumped[n][3], Value(QLatin1String(lines[n].unitPrice)));
        EXPECT_EQ(dumped[n][4], Value(QLatin1String(lines[n].amount)));
    }
    // The framed fee description is split across two printed pieces on the slip. The total
    // 9,750.00 is 8,750.00 plus 1,000.00.
    for (const char *printed : {"NU840", "GOMEZ, LITO BAUTISTA", "W1005", "DR. ANTONIO DE LEON", "THYROID SCAN",
                                "4,375.00", "8,750.00", "** (PF) DR. VILLANUEVA,", "ERNESTO **", "9,750.00"}) {
        EXPECT_TRUE(slip.contains(QLatin1String(printed))) << printed << "\n" << slip.toStdString();
    }
    // NU841's renal scan line must not be printed.
    EXPECT_FALSE(slip.contains(QLatin1String("RENAL"))) << slip.toStdString();
}

} // namespace
