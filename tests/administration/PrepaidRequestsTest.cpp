// Prepaid requests: the pending list with its key column, the patient of a request as the form shows
// it, the exams still without a result, and the request form printed before the request is marked
// printed (a print that fails marks nothing).
#include "administration/PrepaidRequests.h"

#include "CancellationFixture.h"
#include "administration/PrepaidRequestForm.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "platform/db/CallLog.h"

#include <QDir>
#include <stdexcept>

namespace {

// A printer that refuses every job.
class FailingPrintSink : public report::PrintSink
{
public:
    FailingPrintSink()
        : m_previous(report::PrintSink::install(this))
    { }
    ~FailingPrintSink() override { report::PrintSink::install(m_previous); }
    using report::PrintSink::print;
    report::PrintResult print(const QString &, const std::function<void(QPagedPaintDevice &)> &,
                              const report::PrintOptions &) override
    {
        throw std::runtime_error("The printer LOBBY did not take \"Request Form\".");
    }
    bool hasPrinter() const override { return true; }

private:
    report::PrintSink *m_previous;
};

class PrepaidTest : public CancellationTest
{
protected:
    PrepaidTest()
    {
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
        // CS-1: two exams of the out-patient visit; CS-2: one exam of the admission, an hour later.
        addPrepaid("CS-1", Visit, "H0003", "0001", "1500.00", "2026-12-05 08:05:00");
        addPrepaid("CS-1", Visit, "H0003", "0002", "2500.00", "2026-12-05 08:05:00");
        addPrepaid("CS-2", OpenAdmission, "H0001", "0002", "2500.00", "2026-12-05 09:05:00");
    }
    ~PrepaidTest() override
    {
        SetReportsFolder(QString());
        gCompany.clear();
    }
    void addPrepaid(const char *refNum, const QString &idNum, const char *hospNum, const char *itemId,
                    const char *amount, const char *date)
    {
        data.insert(QStringLiteral("tbNucPrepaidRequest"),
                    {{"RevenueID", "NU"},
                     {"RefNum", refNum},
                     {"IdNum", idNum},
                     {"HospNum", hospNum},
                     {"ItemID", itemId},
                     {"Amount", amount},
                     {"DoctorID", "D01"},
                     {"RequestDate", date},
                     {"UserID", "OPD01"}});
    }
    // The keys of the pending list, in order (the grid's column 7: the result's seventh field).
    QStringList pendingKeys()
    {
        QStringList keys;
        db::Recordset rows = requests.pending(QStringLiteral("NU"));
        EXPECT_GE(rows.fieldCount() + 1, 13) << "the grid needs at least thirteen columns";
        for (; !rows.Eof(); rows.MoveNext()) {
            keys << rows.field(PrepaidRequests::KeyColumn - 1).toString();
        }
        return keys;
    }
    int printed(const char *refNum)
    {
        return int(data.scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucPrepaidRequest "
                                              "WHERE RefNum = ? AND PrintStatus = 1 AND PrintDate IS NOT NULL"),
                               {QString::fromLatin1(refNum)})
                       .toInteger());
    }

    PrepaidRequests requests {connection()};
    PrepaidRequestForm form {connection()};
};

} // namespace

// Both requests wait; printing one leaves the other; printing that one empties the list. Each print
// hands the form with the patient, the exams and the user to the printer before the mark is set.
TEST_F(PrepaidTest, printedRequestsLeaveThePendingList)
{
    RecordingPrintSink printer;
    EXPECT_EQ(pendingKeys(), (QStringList {QStringLiteral("CS-1"), QStringLiteral("CS-2")}));

    const std::optional<PrepaidPatient> patient = requests.patient(QStringLiteral(" CS-1 "));
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->idNum, Visit);
    EXPECT_EQ(patient->refNum, QStringLiteral("CS-1"));
    EXPECT_EQ(patient->patientName, QStringLiteral("O'BRIEN, MARIA SY"));
    EXPECT_EQ(patient->roomId, QStringLiteral("OPD"));
    EXPECT_EQ(patient->doctorName, QStringLiteral("SANTOS, ANA LIM"));
    db::Recordset exams = form.exams(patient->idNum, patient->refNum);
    EXPECT_EQ(exams.RecordCount(), 2);
    EXPECT_GE(exams.fieldCount() + 1, 10) << "the grid needs at least ten columns";

    db::CallLog::instance().clear();
    form.print(QStringLiteral(" CS-1 "), QStringLiteral("DELA CRUZ, JOSE R."));
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString text = printer.jobs()[0].text();
    for (const char *shown :
         {"CS-1", "O'BRIEN, MARIA SY", "BONE SCAN (WHOLE BODY)", "THYROID SCAN", "4,000.00", "DELA CRUZ, JOSE R."}) {
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << qPrintable(text);
    }
    EXPECT_EQ(valuesOf(QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidUpdatePrintStatus")),
              (QList<Value> {QStringLiteral("CS-1")}));
    EXPECT_EQ(printed("CS-1"), 2);
    EXPECT_EQ(pendingKeys(), (QStringList {QStringLiteral("CS-2")}));

    form.print(QStringLiteral("CS-2"), QStringLiteral("DELA CRUZ, JOSE R."));
    EXPECT_EQ(pendingKeys(), QStringList());
    // A printed request can still be printed again and keeps being found.
    EXPECT_TRUE(requests.patient(QStringLiteral("CS-2")));
}

TEST_F(PrepaidTest, aFailedPrintLeavesTheRequestPending)
{
    FailingPrintSink printer;
    EXPECT_THROW(form.print(QStringLiteral("CS-1"), QStringLiteral("DELA CRUZ, JOSE R.")), std::exception);
    EXPECT_EQ(printed("CS-1"), 0);
    EXPECT_EQ(pendingKeys(), (QStringList {QStringLiteral("CS-1"), QStringLiteral("CS-2")}));
}

// The form lists the exams without a result; a request all of whose exams have a result, or one that
// does not exist, lists none, and only the second is unknown.
TEST_F(PrepaidTest, examsWithAResultAreNotOnTheForm)
{
    const auto resultSaved = [this](const char *itemId) {
        const qint64 request = addRequestRow({"H0003", Visit, "CS-1", "NU", itemId, 1, "1500.00", {}});
        data.connection().execute(QStringLiteral("UPDATE tbNucMaster SET RequestStatus = 'W' WHERE RequestNum = ?"),
                                  {request});
    };
    resultSaved("0001");
    db::Recordset exams = form.exams(Visit, QStringLiteral("CS-1"));
    ASSERT_EQ(exams.RecordCount(), 1);
    EXPECT_EQ(exams[QStringLiteral("Code")].toString(), QStringLiteral("0002"));
    resultSaved("0002");
    EXPECT_EQ(form.exams(Visit, QStringLiteral("CS-1")).RecordCount(), 0);
    EXPECT_TRUE(form.exists(Visit, QStringLiteral("CS-1")));

    EXPECT_EQ(form.exams(Visit, QStringLiteral("CS-9")).RecordCount(), 0);
    EXPECT_FALSE(form.exists(Visit, QStringLiteral("CS-9")));
    EXPECT_FALSE(form.exists(OpenAdmission, QStringLiteral("CS-1")));
    EXPECT_FALSE(requests.patient(QStringLiteral("CS-9")));
}

// The patient's name leaves out a missing (or blank) part together with the separator before it.
TEST_F(PrepaidTest, patientNameLeavesOutMissingParts)
{
    struct Case
    {
        const char *first;
        const char *middle;
        const char *name;
    };
    const Case cases[] = {
        {"LINO", "REYES", "SANTOS, LINO REYES"},
        {"LINO", nullptr, "SANTOS, LINO"},
        {nullptr, "REYES", "SANTOS REYES"},
        {nullptr, nullptr, "SANTOS"},
        {" ", " ", "SANTOS"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray hospNum = QByteArray("H09") + QByteArray::number(++n);
        const QByteArray refNum = QByteArray("CS-9") + QByteArray::number(n);
        // The master file keeps a missing name part as a blank.
        const auto part = [](const char *text) {
            return Value(QString::fromLatin1(text ? text : ""));
        };
        const TestDataFolder::Row row {{QStringLiteral("HospNum"), Value(QString::fromLatin1(hospNum))},
                                       {QStringLiteral("LastName"), Value(QStringLiteral("SANTOS"))},
                                       {QStringLiteral("FirstName"), part(c.first)},
                                       {QStringLiteral("MiddleName"), part(c.middle)}};
        data.insert(QStringLiteral("PATIENT_DATA..tbMaster"), row);
        addPrepaid(refNum.constData(), Visit, hospNum.constData(), "0001", "1500.00", "2026-12-05 10:00:00");
        const std::optional<PrepaidPatient> patient = requests.patient(QString::fromLatin1(refNum));
        ASSERT_TRUE(patient);
        EXPECT_EQ(patient->patientName, QString::fromLatin1(c.name));
    }
}
