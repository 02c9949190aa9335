// Discharge notices and their clearance over the rows the request saves leave behind: the notice list
// with its clearance marks, the pending-work check, the notice in full, the department's charges and
// the clearance itself (once, in one transaction, nothing without a notice).
#include "administration/DischargeClearance.h"

#include "CancellationFixture.h"
#include "administration/DischargeNotices.h"
#include "platform/db/CallLog.h"
#include "platform/value/Format.h"

namespace {

class DischargeTest : public CancellationTest
{
protected:
    void addNotice(const QString &idNum, const char *noticeDate, const char *orderedDate = nullptr)
    {
        TestDataFolder::Row row {{"IdNum", idNum},
                                 {"NoticeDate", noticeDate},
                                 {"DischargeNurse", "LIM, GRACE T."},
                                 {"Remarks", "MAY GO HOME AFTER CLEARANCE"},
                                 {"UserID", "3102"}};
        if (orderedDate) {
            row.append({QStringLiteral("OrderedDate"), Value(QString::fromLatin1(orderedDate))});
        }
        data.insert(QStringLiteral("STATION..tbDischargeNotice"), row);
    }
    void setStatus(qint64 requestNum, const char *status)
    {
        data.connection().execute(QStringLiteral("UPDATE tbNucMaster SET RequestStatus = ? WHERE RequestNum = ?"),
                                  {QString::fromLatin1(status), requestNum});
    }
    int clearances() { return data.count(QStringLiteral("tbNucDischargeClearance")); }

    DischargeNotices notices {connection()};
    DischargeClearance clearance {connection()};
};

QString general(const char *iso)
{
    return format::generalDate(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

} // namespace

// The whole sequence: a notice waits, the patient's exam keeps it from being cleared, the result
// frees it, the clearance is recorded once and the list then shows the patient cleared.
TEST_F(DischargeTest, noticeWaitsUntilTheWorkIsDoneThenIsClearedOnce)
{
    addNotice(OpenAdmission, "2026-12-05 09:30:00", "2026-12-05 08:00:00");
    const qint64 exam = inPatientExam();
    inPatientSupply();

    QList<DischargeNotice> list = notices.list();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].patientName, QStringLiteral("DELA PAZ, ROSA MANALO"));
    EXPECT_EQ(list[0].roomId, QStringLiteral("301"));
    EXPECT_EQ(list[0].idNum, OpenAdmission);
    EXPECT_EQ(list[0].dischargeNurse, QStringLiteral("LIM, GRACE T."));
    EXPECT_EQ(list[0].noticeTime, general("2026-12-05T09:30:00"));
    EXPECT_FALSE(list[0].cleared);
    EXPECT_EQ(notices.waitingCount(), 1);

    EXPECT_TRUE(notices.hasPendingRequests(OpenAdmission, QStringLiteral("NU")));
    EXPECT_EQ(valuesOf(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient")),
              (QList<Value> {OpenAdmission, QStringLiteral("NU")}));
    setStatus(exam, "W");
    EXPECT_FALSE(notices.hasPendingRequests(OpenAdmission, QStringLiteral("NU")));

    const std::optional<DischargeNoticeDetails> before = clearance.notice(OpenAdmission);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->hospNum, QStringLiteral("H0001"));
    EXPECT_EQ(before->doctor, QStringLiteral("SANTOS, ANA LIM"));
    EXPECT_EQ(before->orderedDate, general("2026-12-05T08:00:00"));
    EXPECT_EQ(before->remarks, QStringLiteral("MAY GO HOME AFTER CLEARANCE"));
    EXPECT_FALSE(before->clearDate);
    EXPECT_FALSE(before->clearedBy);

    // The department's charges: the exam and the supply, six columns, the admission number trimmed.
    db::Recordset charges = clearance.charges(OpenAdmission + QStringLiteral("  "));
    ASSERT_EQ(charges.RecordCount(), 2);
    ASSERT_EQ(charges.fieldCount(), 6);
    EXPECT_EQ(charges[QStringLiteral("ChargeSlip#")].toString(), QStringLiteral("C100J"));
    EXPECT_EQ(charges[QStringLiteral("Particular")].toString(), QStringLiteral("BONE SCAN (WHOLE BODY)"));
    EXPECT_EQ(charges[QStringLiteral("Amount")].toString(), QStringLiteral("1500.00"));
    charges.MoveNext();
    EXPECT_EQ(charges[QStringLiteral("Particular")].toString(), QStringLiteral("PARACETAMOL 500MG TAB"));
    EXPECT_EQ(charges[QStringLiteral("Qty")].toString(), QStringLiteral("2"));

    EXPECT_TRUE(clearance.clear(OpenAdmission, ClerkCode, QStringLiteral("NO PENDING; O'K")));
    const std::optional<DischargeNoticeDetails> after = clearance.notice(OpenAdmission);
    ASSERT_TRUE(after && after->clearDate);
    EXPECT_EQ(*after->clearDate, general("2026-12-05T14:07:09"));
    EXPECT_EQ(after->clearedBy, QStringLiteral("(1203) DELA CRUZ, JOSE R."));
    EXPECT_EQ(after->clearRemarks, QStringLiteral("NO PENDING; O`K"));

    list = notices.list();
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].cleared);
    EXPECT_EQ(notices.waitingCount(), 0);

    // A second clearance changes nothing: the first one's remarks stay.
    EXPECT_FALSE(clearance.clear(OpenAdmission, ClerkCode, QStringLiteral("AGAIN")));
    EXPECT_EQ(clearance.notice(OpenAdmission)->clearRemarks, QStringLiteral("NO PENDING; O`K"));
    EXPECT_EQ(clearances(), 1);
}

TEST_F(DischargeTest, clearanceWithoutANoticeWritesNothing)
{
    EXPECT_FALSE(clearance.clear(QString(), ClerkCode, QString()));
    EXPECT_FALSE(clearance.clear(OpenAdmission, ClerkCode, QStringLiteral("NO NOTICE")));
    EXPECT_EQ(clearances(), 0);
    EXPECT_FALSE(clearance.notice(OpenAdmission));
    EXPECT_EQ(notices.waitingCount(), 0);
}

// A notice without an order date, of a discharged patient, once cleared leaves the list; one of a
// patient still in the house stays, marked cleared.
TEST_F(DischargeTest, clearedNoticesOfDischargedPatientsLeaveTheList)
{
    addNotice(OpenAdmission, "2026-12-05 09:30:00");
    addNotice(ClosedAdmission, "2026-12-03 07:00:00");
    EXPECT_EQ(clearance.notice(OpenAdmission)->orderedDate, QString());
    EXPECT_EQ(notices.waitingCount(), 2);
    ASSERT_TRUE(clearance.clear(OpenAdmission, ClerkCode, QString()));
    ASSERT_TRUE(clearance.clear(ClosedAdmission, ClerkCode, QString()));
    const QList<DischargeNotice> list = notices.list();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].idNum, OpenAdmission);
    EXPECT_TRUE(list[0].cleared);
}

// What keeps a patient from being cleared: a request of the department without a result or a
// cancellation, or a ward request not processed yet. Therapies get no result and do not count.
TEST_F(DischargeTest, pendingWorkOfTheDepartment)
{
    struct Case
    {
        const char *name;
        const char *status; // the request line's status; null: no request line
        const char *formType;
        const char *revenueId;
        const char *wardStatus; // a ward request's status; null: none
        bool pending;
    };
    const Case cases[] = {
        {"requested exam", "", "", "NU", nullptr, true},
        {"exam with a result", "W", "", "NU", nullptr, false},
        {"cancelled exam", "R", "", "NU", nullptr, false},
        {"therapy", "", "T", "NU", nullptr, false},
        {"another department's request", "", "", "XR", nullptr, false},
        {"ward request waiting", nullptr, "", "NU", "", true},
        {"ward request processed", nullptr, "", "NU", "X", false},
        {"nothing at all", nullptr, "", "NU", nullptr, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString idNum = QStringLiteral("27%1").arg(++n, 4, 10, QLatin1Char('0'));
        const QString exam = QStringLiteral("X%1").arg(n);
        data.insert(QStringLiteral("BUILD_FILE..tbCoNucExam"),
                    {{"NucExamID", exam}, {"NucExam", "EXAM"}, {"FormType", c.formType}});
        if (c.status) {
            const qint64 request = addRequestRow({"H0001", idNum, "C900J", c.revenueId, exam, 1, "100.00", {}});
            setStatus(request, c.status);
        }
        if (c.wardStatus) {
            data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                        {{"RequestNum", QStringLiteral("W%1").arg(n)},
                         {"IdNum", idNum},
                         {"HospNum", "H0001"},
                         {"PatientType", "I"},
                         {"RevenueID", c.revenueId},
                         {"ItemID", exam},
                         {"Quantity", 1},
                         {"Amount", "100.00"},
                         {"UserID", "3101"},
                         {"RequestDate", "2026-12-05 09:00:00"},
                         {"RecordStatus", c.wardStatus}});
        }
        EXPECT_EQ(notices.hasPendingRequests(idNum, QStringLiteral("NU")), c.pending);
    }
}
