// A small, readable department on top of the code tables: sign-in passwords, patients,
// admissions, visits, walk-ins, requests, results, bills, receipts and ward requests.
#include "DemoDepartment.h"

#include "ReadablePassword.h"
#include "ReferenceData.h"
#include "SqliteFolder.h"

#include <QDateTime>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace hospitaldb {

namespace {

// Builds the demo's rows; request and slip numbers are drawn here and the counters left after them.
class DemoBuilder
{
public:
    // An invalid `today`, such as a default-constructed QDate, falls back to the current date.
    // Every time stamp the builder writes through at() is counted back from this day, so the demo
    // always looks recent.
    DemoBuilder(SqliteFolder &folder, const QDate &today)
        : m_folder(folder)
        , m_today(today.isValid() ? today : QDate::currentDate())
    { }

    // The steps run in a fixed order. Patients come first because later rows name their hospital
    // numbers. Admissions and visits come before the requests that name their ids. counters()
    // comes last because it stores the slip, request and assessment counters as the earlier steps
    // left them. Moving a step that calls nextSlip() or request() changes which slip and request
    // numbers each row gets.
    void load()
    {
        patients();
        admissions();
        visits();
        walkIns();
        inPatientRequests();
        outPatientRequests();
        cashPatients();
        wardWork();
        otherWork();
        counters();
    }

private:
    // A time stamp `days` before today at the given hour and minute.
    QString at(int days, int hour, int minute = 0) const
    {
        // For example, at(3, 15, 30) is the day three days before m_today at 15:30:00, written
        // "yyyy-MM-dd HH:mm:ss". at(0, 8) is today at 08:00:00. A negative `days` would give a
        // date after today.
        return QDateTime(m_today.addDays(-days), QTime(hour, minute)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // Reads one price column (RateB, RateC, RateD, RateE or Outpatient, as the callers pass it) of
    // an exam's catalogue row. The column name goes into the statement text while the exam id is
    // bound. An exam missing from the catalogue throws runtime_error, which ends load() at that
    // step.
    qint64 rate(const QString &exam, const QString &column)
    {
        auto statement
            = m_folder.prepare(QStringLiteral("SELECT %1 FROM BUILD_FILE.tbCoNucExam WHERE NucExamID = ?").arg(column));
        statement->bind(1, exam);
        if (!statement->step()) {
            // The later receipt insert, which selects from the same catalogue, relies on this
            // check: any item it uses has already passed through rate() here.
            throw std::runtime_error(QStringLiteral("demo exam %1 is not in the catalogue").arg(exam).toStdString());
        }
        return statement->integer(0);
    }

    // Inserts fifteen registered patients, 0000101 to 0000115, in one insertRows call. Their
    // DateRegistered stamps lie between 900 and 20 days back. Admissions, visits and results later
    // refer to them by these hospital numbers.
    void patients()
    {
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                "CivilStatusID, HouseStreet, Barangay, ZipCode, BloodType, Telephone, DateRegistered) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row({"0000101", "DIZON", "ROBERTO", "MANALO", "M", "1956-03-12 00:00:00", 2, "45 MABINI ST.",
                  "SAN NICOLAS", "2300", "O+", "0917-555-0101", at(900, 9)}),
             row({"0000102", "SORIANO", "LETICIA", "GARCIA", "F", "1962-08-25 00:00:00", 2, "12 LUNA ST.", "MATATALAIB",
                  "2300", "A+", "0918-555-0102", at(700, 10)}),
             row({"0000103", "MANALO", "CRISANTO", "REYES", "M", "1948-01-30 00:00:00", 3, "PUROK 3", "POBLACION",
                  "2307", "B+", "", at(650, 8)}),
             row({"0000104", "LACSON", "ERLINDA", "SANTOS", "F", "1971-10-05 00:00:00", 2, "88 BURGOS ST.",
                  "SAN VICENTE", "2300", "O+", "0920-555-0104", at(400, 14)}),
             row({"0000105", "PINEDA", "MARK ANTHONY", "CRUZ", "M", "1990-04-17 00:00:00", 1,
                  "BLK 5 LOT 9 VILLA GRANDE", "STO. CRISTO", "2300", "AB+", "0915-555-0105", at(300, 11)}),
             row({"0000106", "ESPIRITU", "ROSALINDA", "AQUINO", "F", "1983-12-01 00:00:00", 2, "3 RIZAL ST.", "DOLORES",
                  "2000", "A-", "", at(250, 15)}),
             row({"0000107", "CUNANAN", "BENJAMIN", "DAVID", "M", "1959-06-19 00:00:00", 2, "SITIO MALINTA", "CUT-CUT",
                  "2009", "O+", "0906-555-0107", at(200, 9)}),
             row({"0000108", "TUAZON", "MARICEL", "LAXAMANA", "F", "1975-02-14 00:00:00", 4, "27 GOMEZ ST.",
                  "POBLACION", "2316", "B+", "", at(180, 13)}),
             row({"0000109", "DAVID", "JOSE MARI", "PANLILIO", "M", "2012-09-09 00:00:00", 0, "14 MABUHAY SUBD.",
                  "CRISTO REY", "2315", "O+", "", at(150, 10)}),
             row({"0000110", "YUMUL", "TERESITA", "DIZON", "F", "1968-07-07 00:00:00", 2, "9 MC ARTHUR HIGHWAY",
                  "SAN MIGUEL", "2300", "A+", "0927-555-0110", at(120, 16)}),
             row({"0000111", "O'BRIEN", "MICHAEL", "SANTOS", "M", "1980-03-03 00:00:00", 1,
                  "UNIT 4 GREENVIEW TOWNHOMES", "SAN SEBASTIAN", "2300", "B-", "", at(90, 9)}),
             row({"0000112", "BAUTISTA", "NORMA", "LIM", "F", "1952-11-11 00:00:00", 3, "101 ZAMORA ST.", "SAN ROQUE",
                  "2300", "O+", "", at(60, 8)}),
             row({"0000113", "SALONGA", "VICENTE", "MIRANDA", "M", "1965-05-05 00:00:00", 2, "22 DEL PILAR ST.",
                  "SAN JOSE", "2307", "A+", "", at(45, 10)}),
             row({"0000114", "GUEVARRA", "ANNALIZA", "TORRES", "F", "1993-10-10 00:00:00", 1, "PUROK 6", "BALETE",
                  "2300", "O+", "0998-555-0114", at(30, 14)}),
             row({"0000115", "DELA CRUZ", "JUAN", "PONCE", "M", "1977-01-22 00:00:00", 2, "5 SAMPAGUITA ST.",
                  "MALIWALO", "2300", "AB-", "", at(20, 11)})});
    }

    // The admission rows and their tbPatient2 flag rows both use the ids 100101 to 100108. An open
    // admission passes an empty QVariant for DcrDate and BillingDate, so those columns get no
    // date. A8 has a BillingDate but no DcrDate.
    void admissions()
    {
        // A1 open, A2 with a ward request, A3 billed and discharged, A4 under cash basis, A5 in the ICU,
        // A6 with a discharge notice, A7 with a cancelled request, A8 billed but still in the house.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, "
                           "DoctorID1, AccountNum, Company, Age, Weight, Height, Diagnosis, LateCharges, UserID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '3103')"),
            {row({"100101", "0000101", at(5, 14, 20), QVariant(), QVariant(), "W201", "1004", " - ", "", "69", "68 KG",
                  "165 CM", "METASTATIC PROSTATE CANCER, TO RULE OUT BONE METASTASIS", 0}),
             row({"100102", "0000102", at(3, 9, 5), QVariant(), QVariant(), "P305", "1006", "MAXICARE HEALTHCARE CORP.",
                  "MAXICARE HEALTHCARE CORP.", "63", "59 KG", "152 CM", "CHRONIC KIDNEY DISEASE STAGE 3", 0}),
             row({"100103", "0000103", at(12, 16, 40), at(1, 10), at(1, 9), "W203", "1005", " - ", "", "77", "61 KG",
                  "160 CM", "GRAVES DISEASE", 1}),
             row({"100104", "0000104", at(2, 20, 15), QVariant(), QVariant(), "S402", "1005", " - ", "", "54", "72 KG",
                  "158 CM", "THYROID NODULE", 0}),
             row({"100105", "0000105", at(1, 2, 30), QVariant(), QVariant(), "ICU-1", "1003", "PLDT INC.", "PLDT INC.",
                  "35", "80 KG", "175 CM", "ACUTE CORONARY SYNDROME", 0}),
             row({"100106", "0000106", at(7, 11), QVariant(), QVariant(), "P301", "1010", " - ", "", "42", "55 KG",
                  "150 CM", "POST-PARTUM THYROIDITIS", 0}),
             row({"100107", "0000107", at(4, 8, 45), QVariant(), QVariant(), "S405", "1009", "SAN MIGUEL CORPORATION",
                  "SAN MIGUEL CORPORATION", "66", "70 KG", "168 CM", "LYMPHOMA, FOR STAGING", 0}),
             row({"100108", "0000108", at(9, 13), QVariant(), at(0, 8, 30), "W205", "1011", " - ", "", "50", "64 KG",
                  "155 CM", "LOWER GI BLEEDING", 1})});
        // One flag row per admission. Only 100104 (A4) has AskCashbasis 1, together with OkeyNU 0.
        // 100103 (A3, discharged) is the only one with OkeyPH 0.
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, OkeyNU, AskCashbasis, OkeyPH) VALUES (?, ?, ?, ?)"),
            {row({"100101", QVariant(), 0, 1}), row({"100102", QVariant(), 0, 1}), row({"100103", QVariant(), 0, 0}),
             row({"100104", 0, 1, 1}), row({"100105", QVariant(), 0, 1}), row({"100106", QVariant(), 0, 1}),
             row({"100107", QVariant(), 0, 1}), row({"100108", QVariant(), 0, 1})});
    }

    // Seven visits, 500101B to 500107B. Only V2 has HMO 1. V4 carries OPDStatus "R" for its
    // revoked registration. V3 and V5 have a DcrDate, and only V5 has a BillingDate and an invoice
    // number. The personal-account visits use the patient's own hospital number as AccountNum.
    void visits()
    {
        // V1 personal account, V2 HMO, V3 with results, V4 revoked registration, V5 billed, V6 prepaid request.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, BillingDate, "
                           "InvoiceNumber, AccountNum, Company, DoctorID1, HMO, Age, Complaint, OPDStatus, UserID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1203')"),
            {row({"500101B", "0000109", at(0, 8, 10), QVariant(), QVariant(), "", "0000109", "", "1008", 0, "13",
                  "VESICOURETERAL REFLUX", ""}),
             row({"500102B", "0000110", at(0, 9, 0), QVariant(), QVariant(), "", "INTELLICARE", "INTELLICARE", "1005",
                  1, "57", "HYPERTHYROIDISM", ""}),
             row({"500103B", "0000111", at(1, 10, 30), at(1, 15), QVariant(), "", "PLDT INC.", "PLDT INC.", "1005", 0,
                  "45", "THYROID FUNCTION TEST", ""}),
             row({"500104B", "0000112", at(20, 14), QVariant(), QVariant(), "", "0000112", "", "1004", 0, "72",
                  "REGISTERED IN ERROR", "R"}),
             row({"500105B", "0000113", at(2, 13, 15), at(2, 16), at(2, 16, 30), "SI-0045521", "0000113", "", "1013", 0,
                  "60", "CHEST PAIN ON EXERTION", ""}),
             row({"500106B", "0000114", at(0, 7, 45), QVariant(), QVariant(), "", "SAN MIGUEL CORPORATION",
                  "SAN MIGUEL CORPORATION", "1009", 0, "32", "BONE PAIN", ""}),
             row({"500107B", "0000115", at(0, 10, 20), QVariant(), QVariant(), "", "0000115", "", "1011", 0, "48",
                  "RIGHT UPPER QUADRANT PAIN", ""})});
        // Every visit gets the same flags (OkeyNU empty, AskCashbasis 0, OkeyPH 1), so the rows
        // are built in a loop instead of written out.
        QList<QVariantList> flags;
        for (const char *visit : {"500101B", "500102B", "500103B", "500104B", "500105B", "500106B", "500107B"}) {
            flags << row({visit, QVariant(), 0, 1});
        }
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbPatient2 (IdNum, OkeyNU, AskCashbasis, OkeyPH) VALUES (?, ?, ?, ?)"),
            flags);
    }

    // Six walk-ins, W1001 to W1006. Their HospNum is separate from the registered patients'
    // numbers. Age is just the current year minus the birth year, so a walk-in whose birthday has
    // not yet come this year shows one year more than their true age.
    void walkIns()
    {
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, BirthDate, "
                "Age, Sex, CivilStatusID, HouseStreet, Barangay, ZipCode, DateRegistered, UserID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1203')"),
            {row({"W1001", "RAMIREZ", "ELENA", "SISON", "1970-06-15 00:00:00", QString::number(m_today.year() - 1970),
                  "F", 2, "17 AGUSTIN ST.", "SAN CARLOS", "2300", at(0, 8)}),
             row({"W1002", "VALDEZ", "ARNOLD", "CRUZ", "1964-02-02 00:00:00", QString::number(m_today.year() - 1964),
                  "M", 2, "PUROK 1", "AMUCAO", "2300", at(0, 9, 15)}),
             row({"W1003", "CORPUZ", "JENNIFER", "LAGMAN", "1989-12-24 00:00:00",
                  QString::number(m_today.year() - 1989), "F", 1, "", "", "2315", at(3, 10)}),
             row({"W1004", "MAGBANUA", "ROGELIO", "TAN", "1958-09-30 00:00:00", QString::number(m_today.year() - 1958),
                  "M", 3, "33 MAGSAYSAY ST.", "SAN ROQUE", "2300", at(1, 11)}),
             row({"W1005", "DE GUZMAN", "PRECIOSA", "ABAD", "2001-04-04 00:00:00",
                  QString::number(m_today.year() - 2001), "F", 1, "88 PROVINCIAL ROAD", "BINAUGANAN", "2300",
                  at(6, 14)}),
             row({"W1006", "SIBAL", "FERDINAND", "QUIAMBAO", "1975-11-20 00:00:00",
                  QString::number(m_today.year() - 1975), "M", 4, "", "", "2009", at(10, 15)})});
    }

    // One saved request line; a line of another revenue goes to the bill only.
    struct Line
    {
        // The catalogue item id. The same value goes into ItemID of the request, charge, log book
        // and stock card rows.
        QString item;
        // Revenue code, such as "NU" for the department's exams, "MN" for stock items and "FN" for
        // the reader's fee. A1 sends its "FN" line only to bill().
        QString revenue;
        // The line's total, not a unit price. The capsule line with quantity 2 carries pesos(35) *
        // 2, and a reversal passes the negated amount.
        qint64 amount;
        int quantity = 1;
    };

    // Inserts one tbNucMaster row and returns its number. Numbers are drawn from m_nextRequest in
    // call order, starting at 1. Without `tenth`, NurseRequestNum repeats the request number as
    // text. A ward-request number or an empty string can be passed in its place.
    qint64 request(const QString &hosp, const QString &id, const QString &type, const Line &line, const QString &doctor,
                   const QString &ref, const QString &user, const QString &when, const QString &status = QString(),
                   const std::optional<QString> &tenth = std::nullopt)
    {
        // The post-increment leaves m_nextRequest one past the last number used. counters() stores
        // that value as the next request number.
        const qint64 number = m_nextRequest++;
        m_folder.insertRows(
            QStringLiteral("INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, PatientType, ItemID, "
                           "RevenueID, Quantity, Amount, RequestDocCode, RefNum, NurseRequestNum, UserID, "
                           "TransDate, RequestStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row({number, hosp, id, type, line.item, line.revenue, line.quantity, line.amount, doctor, ref,
                  tenth.value_or(QString::number(number)), user, when, status})});
        return number;
    }

    // One tbPatientCharges row with an empty DeptCode. `flag` is empty for an ordinary charge. The
    // cancelled gallium scan passes "D" on its negative reversal row.
    void bill(const QString &type, const QString &id, const QString &hosp, const QString &when, const QString &ref,
              const Line &line, const QString &user, const QString &flag = QString())
    {
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO BILLING.tbPatientCharges (PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, "
                "RevenueID, Quantity, Amount, DeptCode, TransFlag, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, "
                "?)"),
            {row({type, id, hosp, when, ref, line.item, line.revenue, line.quantity, line.amount, flag, user})});
    }

    // The log book's quantity is a decimal, stored like money.
    void logBook(const QString &hosp, const QString &id, const Line &line, const QString &description,
                 const QString &ref, qint64 requestNum, const QString &user, const QString &when)
    {
        // PatientType is always 'I' and RecordStatus always 'X'. The same user and time are
        // written both as requester and processor, so each entry appears already processed. The
        // request number is stored as text.
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RevenueID, ItemID, Description, "
                "Quantity, Amount, RequestNum, ReferenceNum, RecordStatus, UserID, RequestDate, ProcessBy, "
                "ProcessDate) VALUES (?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)"),
            {row({hosp, id, line.revenue, line.item, description, pesos(line.quantity), line.amount,
                  QString::number(requestNum), ref, user, when, user, when})});
    }

    // Slips are numbered from 1001 in call order: the first slip is "C1001J" and the next
    // "C1002J". Several request lines may share one slip, since callers draw it once per block.
    QString nextSlip() { return QStringLiteral("C%1J").arg(m_nextSlip++); }

    // Saves a read result and its log book entry under one case number. `report` holds ten values:
    // the requesting doctor first, then radiopharmaceutical, dose, route, projections, conclusion,
    // remarks, clinical history, weight and height.
    void result(qint64 requestNum, const QString &hosp, const QString &id, const QString &type,
                const QString &caseNumber, const QString &exam, const QString &when, const QVariantList &report)
    {
        // The values follow the statement's column order. report[0] belongs between PatientType
        // and ItemID, so the exam id is spliced in after it. `when` is repeated for ResultDate and
        // TransDate, which gives the 18 placeholders. A report of another length shifts every
        // later column.
        const QVariantList values = QVariantList {requestNum, hosp, id, caseNumber, type} + report.mid(0, 1)
            + QVariantList {exam} + report.mid(1) + QVariantList {when, when};
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO tbNucResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, "
                "RequestDocCode, ItemID, Radiopharmaceutical, Dose, Route, Projections, Conclusion, Remarks, "
                "ClinicalHistory, Weight, Height, ResultDate, UserID, TransDate) "
                "VALUES (?, ?, ?, ?, ?, '1001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1202', ?)"),
            {values});
        // The log book entry repeats the result's case number, request number, patient and exam,
        // with an empty Status.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO tbNucLogBook (CaseNumber, Status, RequestNum, HospNum, IdNum, ItemID, "
                           "UserID, TransDate) VALUES (?, '', ?, ?, ?, ?, '1202', ?)"),
            {row({caseNumber, requestNum, hosp, id, exam, when})});
    }

    // The blocks draw slips and request numbers in this order. A1 gets C1001J and request 1, A3
    // C1002J and requests 2 and 3, A2 C1003J and 4, A5 C1004J and 5 and 6, A7 C1005J and 7.
    // Reordering the blocks renumbers them all.
    void inPatientRequests()
    {
        // A1: bone scan with the reader's fee, result saved.
        {
            const QString slip = nextSlip();
            const QString when = at(4, 10, 12);
            const Line scan {QStringLiteral("101"), QStringLiteral("NU"),
                             rate(QStringLiteral("101"), QStringLiteral("RateB"))};
            // The reader's fee is billed on the same slip but has no request, log book or result
            // row of its own.
            const Line fee {QStringLiteral("1001"), QStringLiteral("FN"), pesos(1500)};
            const qint64 number
                = request(QStringLiteral("0000101"), QStringLiteral("100101"), QStringLiteral("I"), scan,
                          QStringLiteral("1004"), slip, QStringLiteral("1203"), when, QStringLiteral("W"));
            bill(QStringLiteral("I"), QStringLiteral("100101"), QStringLiteral("0000101"), when, slip, scan,
                 QStringLiteral("1203"));
            bill(QStringLiteral("I"), QStringLiteral("100101"), QStringLiteral("0000101"), when, slip, fee,
                 QStringLiteral("1203"));
            logBook(QStringLiteral("0000101"), QStringLiteral("100101"), scan, QStringLiteral("BONE SCAN (WHOLE BODY)"),
                    slip, number, QStringLiteral("1203"), when);
            // Read the day after the request. The result's request number links it to the
            // tbNucMaster row returned above.
            result(number, QStringLiteral("0000101"), QStringLiteral("100101"), QStringLiteral("I"),
                   QStringLiteral("NM-0001"), QStringLiteral("101"), at(3, 15, 30),
                   {QStringLiteral("1004"), QStringLiteral("TC-99M MDP"), QStringLiteral("20 mCi"),
                    QStringLiteral("IV"), QStringLiteral("ANTERIOR AND POSTERIOR WHOLE BODY"),
                    QStringLiteral("MULTIPLE FOCI OF INCREASED TRACER UPTAKE IN THE SPINE AND PELVIS, CONSISTENT WITH "
                                   "OSSEOUS METASTASES."),
                    QStringLiteral(
                        "Whole body images taken 3 hours after injection show multiple areas of abnormal uptake in T8, "
                        "L2, L4 and the right iliac bone. The kidneys and bladder are visualised."),
                    QStringLiteral("PROSTATE CANCER, ELEVATED PSA"), QStringLiteral("68 KG"),
                    QStringLiteral("165 CM")});
        }
        // A3 (now billed): thyroid uptake with result, and a stock line with its stock card.
        {
            const QString slip = nextSlip();
            const QString when = at(10, 9, 40);
            const Line uptake {QStringLiteral("104"), QStringLiteral("NU"),
                               rate(QStringLiteral("104"), QStringLiteral("RateB"))};
            // Quantity 2 with its total amount. Only the uptake is billed; the capsule line gets a
            // request and a stock card row.
            const Line capsule {QStringLiteral("20104"), QStringLiteral("MN"), pesos(35) * 2, 2};
            const qint64 number
                = request(QStringLiteral("0000103"), QStringLiteral("100103"), QStringLiteral("I"), uptake,
                          QStringLiteral("1005"), slip, QStringLiteral("1202"), when, QStringLiteral("W"));
            // The capsule request shares the slip. Its returned number (3) is not needed because
            // no result or log book refers to it.
            request(QStringLiteral("0000103"), QStringLiteral("100103"), QStringLiteral("I"), capsule,
                    QStringLiteral("1005"), slip, QStringLiteral("1202"), when);
            bill(QStringLiteral("I"), QStringLiteral("100103"), QStringLiteral("0000103"), when, slip, uptake,
                 QStringLiteral("1202"));
            stockCard(QStringLiteral("0000103"), QStringLiteral("100103"), capsule, slip, QStringLiteral("W203"), when);
            logBook(QStringLiteral("0000103"), QStringLiteral("100103"), uptake,
                    QStringLiteral("RADIOACTIVE IODINE UPTAKE (24 HOURS)"), slip, number, QStringLiteral("1202"), when);
            result(number, QStringLiteral("0000103"), QStringLiteral("100103"), QStringLiteral("I"),
                   QStringLiteral("NM-0002"), QStringLiteral("104"), at(9, 10, 5),
                   {QStringLiteral("1005"), QStringLiteral("I-131 SODIUM IODIDE"), QStringLiteral("10 uCi"),
                    QStringLiteral("ORAL"), QStringLiteral("NECK"),
                    QStringLiteral("ELEVATED 24-HOUR RADIOIODINE UPTAKE OF 62%, CONSISTENT WITH GRAVES' DISEASE."),
                    QStringLiteral("4-hour uptake 38%, 24-hour uptake 62% (normal 10-30%)."),
                    QStringLiteral("PALPITATIONS, WEIGHT LOSS"), QStringLiteral("61 KG"), QStringLiteral("160 CM")});
        }
        // A2: renal scan from the ward's request, not yet read.
        {
            const QString slip = nextSlip();
            const QString when = at(0, 8, 25);
            const Line renal {QStringLiteral("105"), QStringLiteral("NU"),
                              rate(QStringLiteral("105"), QStringLiteral("RateC"))};
            // `tenth` makes NurseRequestNum the ward request's number, WR-000101. The ward request
            // inserted below carries this slip as its ReferenceNum with status "X", so the two
            // rows point at each other.
            const qint64 number = request(QStringLiteral("0000102"), QStringLiteral("100102"), QStringLiteral("I"),
                                          renal, QStringLiteral("1006"), slip, QStringLiteral("1203"), when, QString(),
                                          QStringLiteral("WR-000101"));
            bill(QStringLiteral("I"), QStringLiteral("100102"), QStringLiteral("0000102"), when, slip, renal,
                 QStringLiteral("1203"));
            logBook(QStringLiteral("0000102"), QStringLiteral("100102"), renal,
                    QStringLiteral("RENAL SCAN (DTPA) WITH GFR"), slip, number, QStringLiteral("1203"), when);
            wardRequest(QStringLiteral("WR-000101"), QStringLiteral("100102"), QStringLiteral("0000102"),
                        QStringLiteral("P305"), renal, QStringLiteral("RENAL SCAN (DTPA) WITH GFR"),
                        QStringLiteral("ROUTINE"), QStringLiteral("PLEASE SCHEDULE THIS MORNING"),
                        QStringLiteral("3102"), at(0, 7, 50), slip, QStringLiteral("X"));
        }
        // A5: MUGA with a diuretic from the pharmacy.
        {
            const QString slip = nextSlip();
            const QString when = at(0, 9, 10);
            const Line muga {QStringLiteral("108"), QStringLiteral("NU"),
                             rate(QStringLiteral("108"), QStringLiteral("RateD"))};
            const Line furosemide {QStringLiteral("20101"), QStringLiteral("MN"), pesos(45, 75)};
            // The diuretic line is requested and taken out of stock, but it is not billed or
            // logged here.
            const qint64 number = request(QStringLiteral("0000105"), QStringLiteral("100105"), QStringLiteral("I"),
                                          muga, QStringLiteral("1003"), slip, QStringLiteral("1202"), when);
            request(QStringLiteral("0000105"), QStringLiteral("100105"), QStringLiteral("I"), furosemide,
                    QStringLiteral("1003"), slip, QStringLiteral("1202"), when);
            bill(QStringLiteral("I"), QStringLiteral("100105"), QStringLiteral("0000105"), when, slip, muga,
                 QStringLiteral("1202"));
            stockCard(QStringLiteral("0000105"), QStringLiteral("100105"), furosemide, slip, QStringLiteral("ICU-1"),
                      when);
            logBook(QStringLiteral("0000105"), QStringLiteral("100105"), muga,
                    QStringLiteral("MUGA SCAN (GATED BLOOD POOL)"), slip, number, QStringLiteral("1202"), when);
        }
        // A7: gallium scan charged, then cancelled and its charge reversed.
        {
            const QString slip = nextSlip();
            const QString when = at(3, 14, 0);
            const Line gallium {QStringLiteral("116"), QStringLiteral("NU"),
                                rate(QStringLiteral("116"), QStringLiteral("RateE"))};
            // Saved with status "R". The update then stamps the cancel date and user on that same
            // request number. insertRows is used for the UPDATE with a single parameter row.
            const qint64 number
                = request(QStringLiteral("0000107"), QStringLiteral("100107"), QStringLiteral("I"), gallium,
                          QStringLiteral("1009"), slip, QStringLiteral("1203"), when, QStringLiteral("R"));
            m_folder.insertRows(
                QStringLiteral("UPDATE tbNucMaster SET CancelDate = ?, CancelledBy = '1201' WHERE RequestNum = ?"),
                {row({at(2, 9, 30), number})});
            bill(QStringLiteral("I"), QStringLiteral("100107"), QStringLiteral("0000107"), when, slip, gallium,
                 QStringLiteral("1203"));
            // The reversal copies the scan's item and revenue with the negated amount and flag
            // "D", dated at the cancellation. The two charge rows on slip C1005J sum to zero.
            bill(QStringLiteral("I"), QStringLiteral("100107"), QStringLiteral("0000107"), at(2, 9, 30), slip,
                 Line {gallium.item, gallium.revenue, -gallium.amount}, QStringLiteral("1201"), QStringLiteral("D"));
        }
    }

    // Writes a stock card entry at location '179' and lowers that location's OnHand by the line's
    // quantity. If tbInvStock has no row for the item at '179', the UPDATE changes nothing and the
    // card is still written.
    void stockCard(const QString &hosp, const QString &id, const Line &line, const QString &ref, const QString &room,
                   const QString &when)
    {
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO INVENTORY.tbInvStockCard (LocationID, ItemID, HospNum, IdNum, TransDate, RefNum, "
                "TransType, Quantity, Amount, RoomID, StockSource, UserID) "
                "VALUES ('179', ?, ?, ?, ?, ?, 'PRN', ?, ?, ?, 'PH', '1202')"),
            {row({line.item, hosp, id, when, ref, line.quantity, line.amount, room})});
        // OnHand drops by quantity, not amount. The capsule line lowers it by 2.
        m_folder.insertRows(
            QStringLiteral(
                "UPDATE INVENTORY.tbInvStock SET OnHand = OnHand - ? WHERE ItemID = ? AND LocationID = '179'"),
            {row({line.quantity, line.item})});
    }

    // PatientType is fixed to 'I', and the quantity and amount come from the line. The pending
    // requests in wardWork pass an empty reference and status. The one already served (WR-000101)
    // passes its slip and "X".
    void wardRequest(const QString &number, const QString &id, const QString &hosp, const QString &room,
                     const Line &line, const QString &description, const QString &classification,
                     const QString &remarks, const QString &nurse, const QString &when, const QString &ref,
                     const QString &status)
    {
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO STATION.tbNurseCommunicationFile (RequestNum, IdNum, HospNum, PatientType, RoomID, "
                "RevenueID, ItemID, Description, Quantity, Amount, Classification, Remarks, UserID, RequestDate, "
                "ReferenceNum, RecordStatus) VALUES (?, ?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row({number, id, hosp, room, line.revenue, line.item, description, line.quantity, line.amount,
                  classification, remarks, nurse, when, ref, status})});
    }

    // Both thyroid tests share one slip (C1006J) and get requests 8 and 9, each billed with a
    // result and a log book entry. V5's perfusion study then takes slip C1007J and request 10.
    void outPatientRequests()
    {
        // V3: thyroid function tests, read.
        const QString slip = nextSlip();
        const QString when = at(1, 10, 50);
        const Line t3 {QStringLiteral("121"), QStringLiteral("NU"),
                       rate(QStringLiteral("121"), QStringLiteral("Outpatient"))};
        const Line t4 {QStringLiteral("122"), QStringLiteral("NU"),
                       rate(QStringLiteral("122"), QStringLiteral("Outpatient"))};
        for (const Line &line : {t3, t4}) {
            const qint64 number
                = request(QStringLiteral("0000111"), QStringLiteral("500103B"), QStringLiteral("O"), line,
                          QStringLiteral("1005"), slip, QStringLiteral("1204"), when, QStringLiteral("W"));
            bill(QStringLiteral("O"), QStringLiteral("500103B"), QStringLiteral("0000111"), when, slip, line,
                 QStringLiteral("1204"));
            // Each test fills only its own value column: T3 holds "1.4 ng/mL" and T4 is empty for
            // item 121, the other way round for item 122. Each test also gets its own case number.
            const bool isT3 = line.item == QLatin1String("121");
            const QString caseNumber = isT3 ? QStringLiteral("RIA-0001") : QStringLiteral("RIA-0002");
            // The patient, visit and doctors are fixed in the statement and match V3's rows above.
            // Result and log dates are today at 11:00, while the request is stamped the day
            // before.
            m_folder.insertRows(
                QStringLiteral(
                    "INSERT INTO tbNucRadioResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, "
                    "AttendingDocCode, RequestDocCode, ItemID, Radiopharmaceutical, Dose, Route, Projections, "
                    "Weight, Height, T3, T4, T3Normal, T4Normal, Technologist, ResultDate, UserID, TransDate) "
                    "VALUES (?, '0000111', '500103B', ?, 'O', '1002', '1005', ?, 'I-125', '', 'IN VITRO', '', "
                    "'', '', ?, ?, '0.8 - 2.0 ng/mL', '5.1 - 14.1 ug/dL', 'SANTOS, MARIA L.', ?, '1202', ?)"),
                {row({number, caseNumber, line.item, isT3 ? QStringLiteral("1.4 ng/mL") : QString(),
                      isT3 ? QString() : QStringLiteral("9.8 ug/dL"), at(0, 11), at(0, 11)})});
            m_folder.insertRows(
                QStringLiteral("INSERT INTO tbNucLogBook (CaseNumber, Status, RequestNum, HospNum, IdNum, "
                               "ItemID, UserID, TransDate) VALUES (?, '', ?, '0000111', '500103B', ?, '1202', ?)"),
                {row({caseNumber, number, line.item, at(0, 11)})});
        }
        // V5: perfusion study, billed visit.
        const QString slip2 = nextSlip();
        const Line mpi {QStringLiteral("109"), QStringLiteral("NU"),
                        rate(QStringLiteral("109"), QStringLiteral("Outpatient"))};
        // Requested with no status and billed on the same slip. No log book or result row is saved
        // for it.
        request(QStringLiteral("0000113"), QStringLiteral("500105B"), QStringLiteral("O"), mpi, QStringLiteral("1013"),
                slip2, QStringLiteral("1203"), at(2, 13, 40));
        bill(QStringLiteral("O"), QStringLiteral("500105B"), QStringLiteral("0000113"), at(2, 13, 40), slip2, mpi,
             QStringLiteral("1203"));
    }

    // The walk-in lines must stay grouped by walk-in, because a new assessment number is drawn
    // only when the walk-in changes. W1001's two lines share NU1, and W1002, W1003 and W1004 get
    // NU2, NU3 and NU4. Line numbers run NU1 to NU5, one per line.
    void cashPatients()
    {
        // W1001: assessed and paid at the cashier; the cash request entry is still to be made.
        // W1002: assessed, not yet paid. W1003: assessment revoked. W1004: paid and requested.
        struct Assessed
        {
            QString walkIn;
            QString name;
            QString item;
            QString status;
            QString receipt;
            int days;
        };
        const Assessed lines[] = {
            {QStringLiteral("W1001"), QStringLiteral("RAMIREZ, ELENA SISON"), QStringLiteral("102"), QString(),
             QStringLiteral("OR0012345"), 0},
            {QStringLiteral("W1001"), QStringLiteral("RAMIREZ, ELENA SISON"), QStringLiteral("123"), QString(),
             QStringLiteral("OR0012345"), 0},
            {QStringLiteral("W1002"), QStringLiteral("VALDEZ, ARNOLD CRUZ"), QStringLiteral("101"), QString(),
             QString(), 0},
            {QStringLiteral("W1003"), QStringLiteral("CORPUZ, JENNIFER LAGMAN"), QStringLiteral("111"),
             QStringLiteral("R"), QString(), 3},
            {QStringLiteral("W1004"), QStringLiteral("MAGBANUA, ROGELIO TAN"), QStringLiteral("124"), QString(),
             QStringLiteral("OR0012346"), 1},
        };
        // Starts empty so the first line always draws a new assessment number.
        QString previous;
        for (const Assessed &a : lines) {
            if (a.walkIn != previous) {
                ++m_nextAssessment;
                previous = a.walkIn;
            }
            // m_nextAssessment was already incremented for this walk-in, so minus one gives the
            // number just drawn. Starting from 1, the first walk-in's lines get NU1.
            const QString assessment = QStringLiteral("NU%1").arg(m_nextAssessment - 1);
            const QString when = at(a.days, 8, 30);
            const qint64 amount = rate(a.item, QStringLiteral("Outpatient"));
            // A line the cashier has collected is marked paid ("1") beside its receipt.
            const QString recordStatus = a.status.isEmpty() && !a.receipt.isEmpty() ? QStringLiteral("1") : a.status;
            // Revoked this morning: the first sign-in of a day clears assessments revoked before it.
            const QString revokedAt = at(0, 7, 30);
            // ORNumber, RevokedBy and RevokeDate are passed as empty QVariants unless the line has
            // a receipt or a status. Only W1003's revoked line gets a revoker and revocation time.
            m_folder.insertRows(
                QStringLiteral(
                    "INSERT INTO tbNucCashAssessment (AssessmentNum, RequestNum, HospNum, IdNum, PatientName, "
                    "TransDate, ItemID, Amount, Quantity, RevenueID, DeptCode, DoctorID, UserID, RecordStatus, "
                    "ORNumber, RevokedBy, RevokeDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 'NU', '', '1005', '1203', "
                    "?, ?, ?, ?)"),
                {row({assessment, QStringLiteral("NU%1").arg(m_nextAssessmentLine++), a.walkIn, a.walkIn, a.name, when,
                      a.item, amount, recordStatus, a.receipt.isEmpty() ? QVariant() : QVariant(a.receipt),
                      a.status.isEmpty() ? QVariant() : QVariant(QStringLiteral("1201")),
                      a.status.isEmpty() ? QVariant() : QVariant(revokedAt)})});
            if (!a.receipt.isEmpty()) {
                // One receipt row per paid line, so W1001's two exams appear as two rows under
                // OR0012345. Description and ItemID come from the catalogue row the SELECT finds,
                // which rate() has already shown to exist.
                m_folder.insertRows(
                    QStringLiteral(
                        "INSERT INTO BILLING.tbCashReceipt (ORNumber, TransDate, HospNum, IdNum, PatientName, "
                        "AssessmentNum, RevenueID, ItemID, Description, Quantity, Amount, DoctorID, UserID) "
                        "SELECT ?, ?, ?, ?, ?, ?, 'NU', NucExamID, NucExam, 1, ?, '1005', 'CASHIER1' "
                        "FROM BUILD_FILE.tbCoNucExam WHERE NucExamID = ?"),
                    {row({a.receipt, at(a.days, 9, 5), a.walkIn, a.walkIn, a.name, assessment, amount, a.item})});
            }
        }
        // Only W1004, the walk-in that both paid and was requested, gets a request: number 11,
        // with the receipt number as its reference.
        const Line tg {QStringLiteral("124"), QStringLiteral("NU"),
                       rate(QStringLiteral("124"), QStringLiteral("Outpatient"))};
        // Type "W" for a walk-in. The empty `tenth` leaves NurseRequestNum empty instead of
        // repeating the request number.
        request(QStringLiteral("W1004"), QStringLiteral("W1004"), QStringLiteral("W"), tg, QStringLiteral("1005"),
                QStringLiteral("OR0012346"), QStringLiteral("1203"), at(1, 9, 20), QString(), QStringLiteral(""));
    }

    // WR-000102 and WR-000103 have no reference or status, unlike WR-000101. A3's notice is
    // flagged NucCleared 1 and has a matching clearance row. A6's notice is flagged 0 and has
    // none.
    void wardWork()
    {
        // Pending ward requests: the main window's alert shows them.
        const Line thyroid {QStringLiteral("102"), QStringLiteral("NU"),
                            rate(QStringLiteral("102"), QStringLiteral("RateC"))};
        const Line mpi {QStringLiteral("110"), QStringLiteral("NU"),
                        rate(QStringLiteral("110"), QStringLiteral("RateD"))};
        wardRequest(QStringLiteral("WR-000102"), QStringLiteral("100102"), QStringLiteral("0000102"),
                    QStringLiteral("P305"), thyroid, QStringLiteral("THYROID SCAN (TC-99M PERTECHNETATE)"),
                    QStringLiteral("ROUTINE"), QStringLiteral("PATIENT IS ON METHIMAZOLE"), QStringLiteral("3102"),
                    at(0, 10, 5), QString(), QString());
        wardRequest(QStringLiteral("WR-000103"), QStringLiteral("100105"), QStringLiteral("0000105"),
                    QStringLiteral("ICU-1"), mpi,
                    QStringLiteral("MYOCARDIAL PERFUSION SPECT (PHARMACOLOGIC STRESS/REST)"), QStringLiteral("STAT"),
                    QStringLiteral("FOR RISK STRATIFICATION, NPO SINCE MIDNIGHT"), QStringLiteral("3101"),
                    at(0, 10, 40), QString(), QString());
        // Discharge notices: A6 waits for the department's clearance; A3 was cleared yesterday.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO STATION.tbDischargeNotice (IdNum, NoticeDate, OrderedDate, "
                           "DischargeNurse, Remarks, UserID, NucCleared) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {row({"100106", at(0, 9, 30), at(0, 8), "LIM, GRACE T.", "MAY GO HOME AFTER CLEARANCE", "3102", 0}),
             row({"100103", at(1, 8, 0), at(1, 7, 30), "REYES, CARMEN D.", "", "3101", 1})});
        // Cleared 45 minutes after A3's notice was posted, the day before today.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO tbNucDischargeClearance (IdNum, ClearDate, UserID, ClearRemarks) "
                           "VALUES (?, ?, ?, ?)"),
            {row({"100103", at(1, 8, 45), "1203", "NO PENDING PROCEDURES"})});
    }

    // Adds the remaining scattered rows: a prepaid request priced at the outpatient rate of item
    // 101 for V6, a deposit for A2, the laboratory's cancel consents and one audit log entry. None
    // of them draws a slip or a request number.
    void otherWork()
    {
        // The prepaid request carries its reference, visit, patient, item and user in the
        // statement itself. Only the amount and date are bound, with PrintStatus 0.
        m_folder.insertRows(
            QStringLiteral(
                "INSERT INTO tbNucPrepaidRequest (RevenueID, RefNum, IdNum, HospNum, ItemID, Quantity, Amount, "
                "DoctorID, RequestDate, UserID, PrintStatus) VALUES ('NU', 'CS-0007781', '500106B', '0000114', "
                "'101', 1, ?, '1009', ?, 'OPD01', 0)"),
            {row({rate(QStringLiteral("101"), QStringLiteral("Outpatient")), at(0, 8, 5)})});
        m_folder.insertRows(
            QStringLiteral("INSERT INTO BILLING.tbPatientDeposit (ORNumber, TransDate, HospNum, IdNum, "
                           "PatientName, RevenueID, Amount, Remarks, UserID, Status) VALUES (?, ?, ?, ?, ?, "
                           "'NU', ?, ?, 'CASHIER1', 'A')"),
            {row({"OR0012340", at(2, 16), "0000102", "100102", "SORIANO, LETICIA GARCIA", pesos(5000),
                  "DEPOSIT FOR NUCLEAR MEDICINE PROCEDURES"})});
        // The laboratory's consent to cancel charges: A5 (open, its MUGA scan charged today and not yet
        // read, so its slip can be cancelled) and A8 (billed).
        m_folder.insertRows(
            QStringLiteral("INSERT INTO LABORATORY.tbLabCancelBilled (IdNum, ConsentDate, UserID) VALUES (?, ?, ?)"),
            {row({"100105", at(0, 9, 20), "LAB01"}), row({"100108", at(0, 9), "LAB01"})});
        // The audit entry is two weeks old. Its action text is fixed in the statement.
        m_folder.insertRows(
            QStringLiteral("INSERT INTO BUILD_FILE.tbAuditLog (EmployeeID, ModuleName, Action, TransDate) "
                           "VALUES ('0001', 'User Rights', 'SAVE/EDIT USER RIGHTS; EmployeeCode:1204', ?)"),
            {row({at(14, 10)})});
    }

    // With the numbers drawn above, this stores ChargeSlip 1008 and RequestNum 12, each the next
    // value to hand out. For assessments it stores 4 and 5, the last ones used. The UPDATEs have
    // no WHERE clause, so they set every row of their counter tables.
    void counters()
    {
        m_folder.insertRows(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ?, RequestNum = ?"),
                            {row({m_nextSlip, m_nextRequest})});
        m_folder.insertRows(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = ?, RequestNum = ?"),
                            {row({m_nextAssessment - 1, m_nextAssessmentLine - 1})});
        // W1006 is the last walk-in inserted by walkIns(). Adding a walk-in there means changing
        // these values too.
        m_folder.exec(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET LastOPD = 'W1006', TransNum = '1006'"));
    }

    // Kept as a reference, so the folder must outlive the builder. loadDemoDepartment builds and
    // uses it within one expression.
    SqliteFolder &m_folder;
    QDate m_today;
    // The next request number to hand out. request() post-increments it.
    qint64 m_nextRequest = 1;
    // The next charge slip number. nextSlip() formats and advances it.
    qint64 m_nextSlip = 1001;
    // One past the assessment number last drawn, hence the minus one wherever it is used.
    qint64 m_nextAssessment = 1;
    // The next assessment line number. It is post-incremented per cash line, so counters() stores
    // it minus one.
    qint64 m_nextAssessmentLine = 1;
};

} // namespace

// Fills a new folder's department. Every staff row the query finds, and the department and
// settings passwords, get new readable passwords. These are returned in plain text, while only
// their hashes at the given strength are saved. The password updates and all demo rows run inside
// one folder.transaction call.
DemoCredentials loadDemoDepartment(SqliteFolder &folder, Strength strength, const QDate &today)
{
    // Any patient row at all makes the whole load refuse, before any password is drawn or written.
    if (folder.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster")) > 0) {
        throw std::runtime_error("the folder already holds patients; demo data goes only into a new folder");
    }
    DemoCredentials credentials;
    QList<QVariantList> hashes;
    // Staff rows are taken in the query's order: DeptCode descending, then EmployeeID.
    // credentials.signIns lists them in that same order.
    auto staff = folder.prepare(QStringLiteral("SELECT EmployeeID, Name FROM PASSWORD.tbPasswordMain "
                                               "WHERE DeptCode IN ('5', '00') ORDER BY DeptCode DESC, EmployeeID"));
    while (staff->step()) {
        DemoSignIn signIn {staff->text(0), staff->text(1), readablePassword()};
        // Each parameter row is hash first, then employee code, matching the UPDATE's two
        // placeholders.
        hashes << QVariantList {hashPassword(signIn.password, strength), signIn.employeeCode};
        credentials.signIns << signIn;
    }
    // The department and settings passwords are drawn and hashed separately, so the two differ
    // from each other and from every sign-in.
    credentials.departmentPassword = readablePassword();
    const QString departmentHash = hashPassword(credentials.departmentPassword, strength);
    credentials.settingsPassword = readablePassword();
    const QString settingsHash = hashPassword(credentials.settingsPassword, strength);

    // The passwords and hashes are all computed before this call, so the transaction body only
    // writes rows.
    folder.transaction([&] {
        folder.insertRows(QStringLiteral("UPDATE PASSWORD.tbPasswordMain SET PasswordHash = ?, "
                                         "PasswordChanged = getdate() WHERE EmployeeID = ?"),
                          hashes);
        // No WHERE clause: every tbHospitalInfo row gets the department password's hash.
        folder.insertRows(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET OPDPassword = ?"),
                          {row({departmentHash})});
        folder.insertRows(QStringLiteral("UPDATE PASSWORD.tbOperatorSettings SET SettingsPasswordHash = ?"),
                          {row({settingsHash})});
        // The builder runs inside the same transaction body as the password updates. A catalogue
        // exam that rate() cannot find throws from here.
        DemoBuilder(folder, today).load();
    });
    return credentials;
}

} // namespace hospitaldb
