// Discharge notices and their clearance over the rows the request saves leave behind: the notice list
// with its clearance marks, the pending-work check, the notice in full, the department's charges and
// the clearance itself (once, in one transaction, nothing without a notice).
#include "administration/DischargeClearance.h"

#include "CancellationFixture.h"
#include "administration/DischargeNotices.h"
#include "hospitaldb/ServerSession.h"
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

// Every row of a result, each as its columns' texts.
QList<QStringList> rowsOf(db::Recordset rows)
{
    QList<QStringList> all;
    for (; !rows.Eof(); rows.MoveNext()) {
        QStringList row;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            row << rows.field(c).toString();
        }
        all << row;
    }
    return all;
}

// The notice procedures as they were before the department marked its cleared notices: the waiting
// notices and the list looked for among every notice.
const QString FormerNoticeCount
    = QStringLiteral("SELECT COUNT(*) AS recCount FROM STATION..tbDischargeNotice AS n "
                     "WHERE NOT EXISTS (SELECT 1 FROM tbNucDischargeClearance AS c WHERE c.IdNum = n.IdNum)");
const QString FormerNoticeList = QStringLiteral(
    "SELECT trim(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) "
    "AS PatientName, COALESCE(p.RoomID, '') AS RoomID, n.IdNum AS IdNum, COALESCE(n.DischargeNurse, '') AS "
    "DischargeNurse, n.NoticeDate AS NoticeDate, c.ClearDate AS ClearDate "
    "FROM STATION..tbDischargeNotice AS n LEFT JOIN PATIENT_DATA..tbPatient AS p ON p.IdNum = n.IdNum "
    "LEFT JOIN PATIENT_DATA..tbMaster AS m ON m.HospNum = p.HospNum "
    "LEFT JOIN tbNucDischargeClearance AS c ON c.IdNum = n.IdNum "
    "WHERE c.IdNum IS NULL OR (p.IdNum IS NOT NULL AND p.DcrDate IS NULL) ORDER BY n.NoticeDate, n.IdNum");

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

    EXPECT_TRUE(notices.HasPendingRequests(OpenAdmission, QStringLiteral("NU")));
    EXPECT_EQ(valuesOf(QStringLiteral("RADIOLOGY..spRadio_PendingRequestPatient")),
              (QList<Value> {OpenAdmission, QStringLiteral("NU")}));
    setStatus(exam, "W");
    EXPECT_FALSE(notices.HasPendingRequests(OpenAdmission, QStringLiteral("NU")));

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
    EXPECT_EQ(format::money(charges[QStringLiteral("Amount")].toMoney()), QStringLiteral("1,500.00"));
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
        EXPECT_EQ(notices.HasPendingRequests(idNum, QStringLiteral("NU")), c.pending);
    }
}

// Notices of every kind: waiting and cleared, of patients in the house, discharged and unknown, cleared by
// this program (marked) and by an older one (a clearance without the mark), years old and today's, two
// at the same time. The count and the list give the rows the former statements give, in their order.
TEST_F(DischargeTest, noticeProceduresAnswerAsTheFormerStatements)
{
    enum State { Waiting, Cleared, ClearedBefore };
    const struct
    {
        const char *idNum;
        const char *dcrDate; // null: in the house; "-": no admission at all
        const char *noticeDate;
        State state;
    } notices[] = {
        {"270001", nullptr, "2026-12-05 09:30:00", Waiting},
        {"270002", "2026-12-04 10:00:00", "2026-12-04 07:00:00", Waiting},
        {"270003", nullptr, "2026-12-05 09:30:00", Cleared},
        {"270004", "2026-12-03 10:00:00", "2026-12-03 07:00:00", Cleared},
        {"270005", nullptr, "2026-12-02 08:00:00", ClearedBefore},
        {"270006", "2026-11-30 10:00:00", "2026-11-30 07:00:00", ClearedBefore},
        {"270007", "-", "2026-12-01 07:00:00", Waiting},
        {"270008", "2019-03-02 10:00:00", "2019-03-02 07:00:00", Cleared},
        {"270009", "2019-03-04 10:00:00", "2019-03-04 07:00:00", ClearedBefore},
        {"270010", "2019-05-01 10:00:00", "2019-05-01 07:00:00", Waiting},
    };
    for (const auto &n : notices) {
        if (qstrcmp(n.dcrDate, "-") != 0) {
            TestDataFolder::Row admission {
                {"IdNum", n.idNum}, {"HospNum", "H0002"}, {"AdmDate", "2019-01-01 08:00:00"}, {"RoomID", "302"}};
            if (n.dcrDate) {
                admission.append({QStringLiteral("DcrDate"), Value(QString::fromLatin1(n.dcrDate))});
            }
            data.insert(QStringLiteral("PATIENT_DATA..tbPatient"), admission);
        }
        addNotice(QString::fromLatin1(n.idNum), n.noticeDate);
        if (n.state == Cleared) {
            ASSERT_TRUE(clearance.clear(QString::fromLatin1(n.idNum), ClerkCode, QStringLiteral("NONE PENDING")));
        } else if (n.state == ClearedBefore) {
            data.insert(QStringLiteral("tbNucDischargeClearance"),
                        {{"IdNum", n.idNum},
                         {"ClearDate", "2026-11-01 08:00:00"},
                         {"UserID", "1203"},
                         {"ClearRemarks", "OLD"}});
        }
    }
    // Only the clearances this program recorded carry the mark.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDischargeNotice WHERE NucCleared <> 0"))
                  .toInteger(),
              3);

    const QList<QStringList> count
        = rowsOf(connection().call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount")));
    EXPECT_EQ(count, rowsOf(connection().execute(FormerNoticeCount)));
    EXPECT_EQ(count, (QList<QStringList> {{QStringLiteral("4")}}));

    const QList<QStringList> list
        = rowsOf(connection().call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNotice ")));
    EXPECT_EQ(list, rowsOf(connection().execute(FormerNoticeList)));
    QStringList order;
    for (const QStringList &row : list) {
        order << row[2];
    }
    EXPECT_EQ(order, (QStringList {"270010", "270007", "270005", "270002", "270001", "270003"}));
}

// A data folder or server made before the department marked its cleared notices: the first connection of
// this version adds the mark, sets it for the notices cleared already and the polls and the clearance work.
TEST_F(DischargeTest, databaseWithoutTheNoticeMarkIsBroughtUpToDateWhenOpened)
{
    data.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                {{"IdNum", "270001"}, {"HospNum", "H0002"}, {"AdmDate", "2026-12-01 08:00:00"}, {"RoomID", "302"}});
    {
        // The schema as it was: the notices without the mark and its index.
        const std::unique_ptr<hospitaldb::ServerSession> old
            = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(data.path()));
        const QString notices = old->qualifiedTable(QStringLiteral("STATION"), QStringLiteral("tbDischargeNotice"));
        old->run(old->kind() == hospitaldb::EngineKind::Postgres
                     ? QStringLiteral("DROP INDEX station.ixDischargeNoticeWaiting")
                     : QStringLiteral("DROP INDEX STATION.ixDischargeNoticeWaiting"));
        old->run(QStringLiteral("ALTER TABLE %1 DROP COLUMN NucCleared").arg(notices));
        old->run(QStringLiteral("INSERT INTO %1 (IdNum, NoticeDate) VALUES ('260001', '2026-12-05 09:30:00'), "
                                "('260002', '2026-12-03 07:00:00'), ('270001', '2026-12-04 07:00:00')")
                     .arg(notices));
        old->run(QStringLiteral(
                     "INSERT INTO %1 (IdNum, ClearDate, UserID, ClearRemarks) VALUES "
                     "('260002', '2026-12-03 09:00:00', '1203', ''), ('270001', '2026-12-04 09:00:00', '1203', '')")
                     .arg(old->qualifiedTable(QStringLiteral("NUCLEAR"), QStringLiteral("tbNucDischargeClearance"))));
    }

    db::Connection opened(data.path());
    EXPECT_EQ(rowsOf(opened.execute(QStringLiteral("SELECT IdNum, NucCleared FROM STATION..tbDischargeNotice "
                                                   "ORDER BY IdNum"))),
              (QList<QStringList> {{"260001", "False"}, {"260002", "True"}, {"270001", "True"}}));
    EXPECT_EQ(rowsOf(opened.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"))),
              (QList<QStringList> {{QStringLiteral("1")}}));
    EXPECT_EQ(rowsOf(opened.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNotice "))).size(), 2);
    ASSERT_TRUE(rowsOf(opened.call(QStringLiteral("Nuclear..spNuclear_ClearPatientForDischarge"),
                                   {OpenAdmission, ClerkCode, QString()}))
                    .size()
                == 1);
    EXPECT_EQ(rowsOf(opened.call(QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"))),
              (QList<QStringList> {{QStringLiteral("0")}}));
    // A second opening finds it made and changes nothing.
    const QString before = data.contents();
    db::Connection again(data.path());
    EXPECT_EQ(data.contents(), before);
}
