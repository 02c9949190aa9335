// Posted slips, cash assessments and the printed slip for the re-print and assessment status tests.
#include "SlipFixture.h"

#include "core/Globals.h"
#include "core/frmReportViewer.h"
#include "platform/db/CallLog.h"
#include "platform/report/Report.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>

// The walk-in code serves as both the hospital number and the id number of every assessed line.
const QString SlipTest::WalkIn = QStringLiteral("W1005");

QString SlipTest::admissionWithTwoSlips()
{
    // Slip C900J is dated before C901J; on C901J the fee line has quantity 0, and the last line is
    // posted with status "R".
    const QString idNum = admitInClass(QStringLiteral("B"));
    const QString first = QStringLiteral("2026-12-01 09:00:00");
    const QString second = QStringLiteral("2026-12-03 10:30:00");
    post(idNum, {"C900J", "105", "NU", 1, "3200.00", "1004", first});
    post(idNum, {"C901J", "102", "NU", 2, "8750.00", "1005", second});
    post(idNum, {"C901J", "1001", "FN", 0, "1000.00", "1005", second});
    post(idNum, {"C901J", "123", "NU", 1, "2500.00", "1005", second, "R"});
    return idNum;
}

// Each line takes the next request number, counting from 990001, so lines of one slip stay
// distinct; every line is for hospital number 0000115, in-patient, entered by user 1202.
void SlipTest::post(const QString &idNum, const Posted &line)
{
    data.insert(QStringLiteral("tbNucMaster"),
                {{"RequestNum", m_nextRequest++},
                 {"HospNum", "0000115"},
                 {"IdNum", idNum},
                 {"PatientType", "I"},
                 {"ItemID", line.itemId},
                 {"RevenueID", line.revenueId},
                 {"Quantity", line.quantity},
                 {"Amount", line.amount},
                 {"RequestDocCode", line.doctor},
                 {"RefNum", line.refNum},
                 {"UserID", "1202"},
                 {"TransDate", line.transDate},
                 {"RequestStatus", line.status}});
}

void SlipTest::assess(const Assessed &line)
{
    // Only fee lines get DeptCode "NU"; the department's own lines leave it empty.
    const bool fee = line.revenueId != QLatin1String("NU");
    // Request numbers run NUT1, NUT2 and on across assessments; an empty receipt number is stored
    // as null rather than as empty text.
    data.insert(QStringLiteral("tbNucCashAssessment"),
                {{"AssessmentNum", line.assessmentNum},
                 {"RequestNum", QStringLiteral("NUT%1").arg(m_nextAssessed++)},
                 {"HospNum", WalkIn},
                 {"IdNum", WalkIn},
                 {"PatientName", "GOMEZ, LITO BAUTISTA"},
                 {"TransDate", TestDataFolder::serverTime()},
                 {"ItemID", line.itemId},
                 {"Amount", line.amount},
                 {"Quantity", line.quantity},
                 {"RevenueID", line.revenueId},
                 {"DeptCode", fee ? "NU" : ""},
                 {"DoctorID", "1005"},
                 {"UserID", "1203"},
                 {"RecordStatus", line.recordStatus},
                 {"ORNumber", line.orNumber.isEmpty() ? Value() : Value(line.orNumber)}});
}

QString SlipTest::recordStatuses(const QString &assessmentNum)
{
    // COALESCE keeps a line that has no reviser as "1/" instead of dropping it; the inner query
    // sorts by AssessID before the lines are joined.
    return data
        .scalar(QStringLiteral("SELECT group_concat(RecordStatus || '/' || COALESCE(RevokedBy, ''), ', ') FROM "
                               "(SELECT * FROM tbNucCashAssessment WHERE AssessmentNum = ? ORDER BY AssessID) AS a"),
                {assessmentNum})
        .toString();
}

QString SlipTest::printedSlip(const std::function<void()> &print)
{
    QString text;
    // The handler is registered before print runs, so it meets the viewer that print opens; text
    // stays empty if no viewer opens.
    ui.onModal<frmReportViewer>([&text](frmReportViewer &viewer) {
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Charge Slip Printing"));
        // The temporary folder and its PDF are removed when the handler returns, after the text
        // has been read.
        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("slip.pdf"));
        gReport->render().exportPdf(pdf);
        text = pdfFileText(pdf);
        viewer.unload();
    });
    print();
    return text;
}

QList<QList<Value>> SlipTest::callsOf(const QString &procedure)
{
    QList<QList<Value>> calls;
    // Only calls the program itself made are searched, and procedure names match regardless of
    // case.
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Program)) {
        if (entry.name.compare(procedure, Qt::CaseInsensitive) == 0) {
            calls << entry.values;
        }
    }
    return calls;
}
