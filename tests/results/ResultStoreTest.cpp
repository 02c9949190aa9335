// Saving and revoking below the window: only the ward rows of the request's own exam change, a
// request without a ward number touches none, and a failure at any statement leaves every table
// as it was.
#include "results/ResultStore.h"

#include "ResultFixture.h"
#include "core/Globals.h"
#include "results/frmResultEntry.h"
#include "support/StatementFaults.h"

#include <QHash>

namespace {

// Runs ResultStore directly on gConnection, with no form, so each check looks only at the tables.
class StoreTest : public ResultTest
{
protected:
    // The general form's save values for a request, with a case number and a conclusion.
    static QList<Value> saveValues(qint64 requestNum, const QString &caseNumber)
    {
        // Boxes absent from this hash read as an empty QString through value(), which is why most
        // of the values checked below are empty.
        const QHash<QString, QString> boxes {{"txtHospNum", HospitalNumber}, {"txtIdNum", AdmissionNumber},
                                             {"txtCaseNum", caseNumber},     {"txtAttendingDrCode", "D02"},
                                             {"txtRequestingDrCode", "D03"}, {"txtDose", "20 mCi"},
                                             {"txtConclusion", "NORMAL."},   {"txtWeight", "58 KG"}};
        // The values come from the order frmResultEntry's design lists, reading the boxes through
        // the lambda, then the type "I", the request number, the exam 101, the technologist and
        // the result date text.
        return resultSaveValues(frmResultEntry::design().saveValues,
                                {[&boxes](const QString &box) { return boxes.value(box); }, QStringLiteral("I"),
                                 QString::number(requestNum), QStringLiteral("101"), TechnologistCode,
                                 QStringLiteral("12/5/2026 2:07:09 PM")});
    }

    // The request the store acts on; an empty ward number marks a request that did not come from a
    // ward.
    static ResultStore::Request stored(qint64 requestNum, const QString &wardNumber)
    {
        return {QString::number(requestNum), AdmissionNumber, wardNumber, ChargeSlip, QStringLiteral("101")};
    }

    // Saves under the department's log book with a fixed time, 2026-12-05 14:07:09, so the stored
    // ResultDate can be compared exactly.
    ResultStore::SaveOutcome save(qint64 requestNum, const QString &wardNumber, const QString &caseNumber)
    {
        return ResultStore(*gConnection)
            .save(ResultStore::CaseLogBook::Department, caseNumber, QStringLiteral("sp_Nuclear_SaveResult"),
                  saveValues(requestNum, caseNumber), stored(requestNum, wardNumber),
                  QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)), TechnologistCode);
    }

    // "<request file status><log book status>" of a ward request's exam.
    QString wardStatus(const QString &wardNumber, const QString &itemCode)
    {
        // Both status columns are joined, so "WW" means both rows are marked saved and "XX" is
        // what unmarked rows hold here.
        return scalar(QStringLiteral("SELECT (SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE "
                                     "RequestNum = ? AND ItemID = ?) || (SELECT RecordStatus FROM "
                                     "STATION..tbNurseLogBook WHERE RequestNum = ? AND ItemID = ?)"),
                      {wardNumber, itemCode, wardNumber, itemCode})
            .toString();
    }
};

TEST_F(StoreTest, TheSaveValuesInTheirOrder)
{
    QStringList texts;
    // The case number " 26-1 " comes back as "26-1" in the fourth value, so it is trimmed before
    // the values are built.
    for (const Value &value : saveValues(77, QStringLiteral(" 26-1 "))) {
        texts << value.toString();
    }
    EXPECT_EQ(texts,
              QStringList({"H0001",
                           "260001",
                           "77",
                           "26-1",
                           "I",
                           "D02",
                           "D03",
                           "101",
                           "20 mCi",
                           "",
                           "",
                           "",
                           "",
                           "NORMAL.",
                           "",
                           "58 KG",
                           "",
                           "1201",
                           "12/5/2026 2:07:09 PM",
                           ""}));
}

TEST_F(StoreTest, OnlyTheWardRowsOfTheRequestsOwnExamChange)
{
    const qint64 ward = addRequest(QStringLiteral("101"), QString(), QStringLiteral("WR-1"));
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("101"), ChargeSlip);
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("102"), ChargeSlip); // another exam of the ward's request
    addWardRows(QStringLiteral("WR-9"), QStringLiteral("101"), ChargeSlip); // another ward request, same exam
    ASSERT_EQ(save(ward, QStringLiteral("WR-1"), QStringLiteral("26-1")), ResultStore::SaveOutcome::Saved);
    // Only WR-1's rows for exam 101 turn to "W", and the log book gets the result date in ISO form
    // and the technologist's code, 1201, as ResultBy.
    EXPECT_EQ(wardStatus(QStringLiteral("WR-1"), QStringLiteral("101")), QStringLiteral("WW"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ResultDate || ' ' || ResultBy FROM STATION..tbNurseLogBook "
                                    "WHERE RequestNum = 'WR-1' AND ItemID = '101'")),
              Value(QStringLiteral("2026-12-05 14:07:09 1201")));
    // Same ward request, other exam: still "XX".
    EXPECT_EQ(wardStatus(QStringLiteral("WR-1"), QStringLiteral("102")), QStringLiteral("XX"));
    EXPECT_EQ(wardStatus(QStringLiteral("WR-9"), QStringLiteral("101")), QStringLiteral("XX"));

    // A request that did not come from a ward touches no ward row, whatever they hold.
    addWardRows(QString(), QStringLiteral("101"), ChargeSlip);
    const qint64 walkIn = addRequest(QStringLiteral("101"));
    // Read before the save so the check holds whatever those rows start with.
    const QString before = wardStatus(QString(), QStringLiteral("101"));
    ASSERT_EQ(save(walkIn, QString(), QStringLiteral("26-2")), ResultStore::SaveOutcome::Saved);
    EXPECT_EQ(wardStatus(QString(), QStringLiteral("101")), before);
    EXPECT_TRUE(ResultStore(*gConnection).revoke(stored(walkIn, QString())));
    EXPECT_EQ(wardStatus(QString(), QStringLiteral("101")), before);

    // Revoking the ward request puts both of its exam-101 rows back to "X".
    EXPECT_TRUE(ResultStore(*gConnection).revoke(stored(ward, QStringLiteral("WR-1"))));
    EXPECT_EQ(wardStatus(QStringLiteral("WR-1"), QStringLiteral("101")), QStringLiteral("XX"));
    EXPECT_EQ(wardStatus(QStringLiteral("WR-1"), QStringLiteral("102")), QStringLiteral("XX"));
}

TEST_F(StoreTest, AFaultAtAnyStatementLeavesEveryTableUnchanged)
{
    const qint64 request = addRequest(QStringLiteral("101"), QString(), QStringLiteral("WR-1"));
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("101"), ChargeSlip);
    // The helper runs the save once per statement, failing each in turn, and returns the count;
    // afterwards the rows read "WW", and the revoke loop starts from that saved state.
    EXPECT_EQ(failEachStatementInTurn(data, *gConnection,
                                      [&] { save(request, QStringLiteral("WR-1"), QStringLiteral("26-1")); }),
              8)
        << "the case-number check, the save call, the ward rows' exam looked up, two ward rows read and written";
    EXPECT_EQ(wardStatus(QStringLiteral("WR-1"), QStringLiteral("101")), QStringLiteral("WW"));

    EXPECT_EQ(
        failEachStatementInTurn(data, *gConnection,
                                [&] { ResultStore(*gConnection).revoke(stored(request, QStringLiteral("WR-1"))); }),
        7)
        << "the ward rows' exam looked up, two ward rows read and written, the revoke call";
    // After the revoke loop the request is back to an empty status, not "R".
    EXPECT_EQ(scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE RequestNum = ?"), {request}),
              Value(QString()));
}

TEST_F(StoreTest, ARevokeOfAResultAlreadyGoneChangesNothingAndSaysSo)
{
    const qint64 request = addRequest(QStringLiteral("101"), QStringLiteral("W"), QStringLiteral("WR-1"));
    addSavedResult(request, QStringLiteral("26-0007"));
    addWardRows(QStringLiteral("WR-1"), QStringLiteral("101"), ChargeSlip, QStringLiteral("W"));
    openGeneral(QStringLiteral("C"), request, [&](frmResultEntry &form) {
        // Another workstation revokes it while this one shows it.
        ASSERT_TRUE(ResultStore(*gConnection).revoke(stored(request, QStringLiteral("WR-1"))));
        // A ward log-book row marked "W" is added after that revoke, so the snapshot shows the
        // form's Revoke leaving even a marked row alone.
        data.insert(QStringLiteral("STATION..tbNurseLogBook"),
                    {{"RequestNum", "WR-1"},
                     {"IdNum", AdmissionNumber},
                     {"HospNum", HospitalNumber},
                     {"RevenueID", "NU"},
                     {"ItemID", "101"},
                     {"RequestDate", "2026-12-04 07:50:00"},
                     {"ReferenceNum", ChargeSlip},
                     {"RecordStatus", "W"}});
        const QString before = data.contents();
        ui.expectMessage(QStringLiteral("This result has already been revoked."));
        // The form still shows the result, but its Revoke finds it gone, says so and writes
        // nothing.
        form.btnRevoke->click();
        EXPECT_EQ(data.contents(), before);
        EXPECT_FALSE(form.isLoaded());
    });
}

} // namespace
