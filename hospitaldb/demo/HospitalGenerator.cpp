// Hospital-scale data for a data folder: patients, admissions, visits, walk-ins, requests, results,
// bills, receipts and ward requests in realistic proportions, reproducible from a seed.
#include "HospitalGenerator.h"

#include "ReferenceData.h"
#include "SqliteFolder.h"

#include <QElapsedTimer>
#include <QHash>
#include <QVector>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>

namespace hospitaldb {

namespace {

// xoshiro256**, seeded through splitmix64: the same sequence on every platform.
class Random
{
public:
    // Fills the four state words from the seed by stepping it and mixing each step, so the whole
    // state depends on the seed and the same seed gives the same state on every run.
    explicit Random(quint64 seed)
    {
        for (auto &word : m_state) {
            seed += 0x9E3779B97F4A7C15ULL;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    // The output comes from the second state word before the state moves on. The shifts and
    // rotations touch only the four words, so the sequence depends on nothing but the seed.
    quint64 next()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // 0 .. n-1
    qint64 below(qint64 n) { return n <= 1 ? 0 : qint64(next() % quint64(n)); }
    // Inclusive at both ends because below gets high - low + 1 choices. between(7 * 3600, 17 *
    // 3600) can return 25200 or 61200 itself.
    qint64 between(qint64 low, qint64 high) { return low + below(high - low + 1); }
    // True for p of the 100 equally likely values 0..99, so percent(48) holds about 48 times in
    // 100. percent(0) is never true and percent(100) is always true.
    bool percent(int p) { return below(100) < p; }
    // Repeated entries weight the draw: an entry listed twice is picked twice as often as one
    // listed once.
    template<typename T, size_t N> const T &pick(const T (&items)[N]) { return items[below(qint64(N))]; }
    template<typename T> const T &pick(const QVector<T> &items) { return items.at(below(items.size())); }

private:
    // Only called with k of 7 and 45, so neither shift reaches 64 bits.
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<quint64, 4> m_state {};
};

const char *const lastNames[] = {
    "SANTOS",       "REYES",     "CRUZ",     "BAUTISTA", "OCAMPO",     "GARCIA",   "MENDOZA",     "TORRES",
    "TOMAS",        "ANDRADA",   "CASTILLO", "FLORES",   "VILLANUEVA", "RAMOS",    "CASTRO",      "RIVERA",
    "AQUINO",       "NAVARRO",   "SALAZAR",  "MERCADO",  "DELA CRUZ",  "DE LEON",  "DEL ROSARIO", "DE GUZMAN",
    "DELOS SANTOS", "GONZALES",  "LOPEZ",    "PASCUAL",  "SORIANO",    "DIZON",    "MANALO",      "LACSON",
    "PINEDA",       "ESPIRITU",  "CUNANAN",  "TUAZON",   "DAVID",      "YUMUL",    "SALONGA",     "GUEVARRA",
    "MIRANDA",      "SERRANO",   "VALDEZ",   "MAGBANUA", "CORPUZ",     "SIBAL",    "QUIAMBAO",    "LAXAMANA",
    "PANLILIO",     "MANANSALA", "GUINTO",   "MALLARI",  "SANTIAGO",   "ROXAS",    "TOLENTINO",   "VILLAREAL",
    "SANCHEZ",      "FERNANDEZ", "DOMINGO",  "AGUILAR",  "CABRERA",    "ESTRADA",  "ROQUE",       "PADILLA",
    "JAVIER",       "MORALES",   "ALVAREZ",  "MACARAEG", "SISON",      "LAGMAN",   "ABAD",        "BONIFACIO",
    "CAPULONG",     "DAVID",     "ENRIQUEZ", "FAJARDO",  "GALANG",     "HIDALGO",  "IBARRA",      "JIMENEZ",
    "LIM",          "TAN",       "GO",       "SY",       "CO",         "ANG",      "YAP",         "CHUA",
    "ONG",          "UY",        "O'CONNOR", "MAGSINO",  "NEPOMUCENO", "PUNZALAN", "SAMSON",      "TIONGSON",
    "UMALI",        "VERGARA",   "ZAMORA",   "ZABALA",
};
const char *const maleNames[] = {
    "JOSE",    "JUAN",     "ANTONIO",      "PEDRO",     "RICARDO",   "ROBERTO",   "EDUARDO", "FERNANDO",
    "MANUEL",  "RAMON",    "ROGELIO",      "ERNESTO",   "DANILO",    "ROMEO",     "RODOLFO", "MARIO",
    "ARNEL",   "JERRY",    "MARK ANTHONY", "JOHN PAUL", "MICHAEL",   "CHRISTIAN", "JOSHUA",  "JOHN MICHAEL",
    "KENNETH", "RAFAEL",   "BENJAMIN",     "VICENTE",   "FRANCISCO", "ALBERTO",   "NESTOR",  "REYNALDO",
    "ALFREDO", "WILFREDO", "JAIME",        "GERARDO",   "CARLITO",   "NOEL",      "RONALD",  "JAYSON",
};
const char *const femaleNames[] = {
    "MARIA",      "ROSARIO",  "TERESITA", "LETICIA",  "ERLINDA",   "ROSALINDA", "CORAZON",   "REMEDIOS",
    "LOURDES",    "CECILIA",  "ELENA",    "NORMA",    "JOSEFINA",  "ANNALIZA",  "MARICEL",   "JENNIFER",
    "MARY GRACE", "KRISTINE", "ANGELICA", "PRINCESS", "ANA",       "CARMEN",    "GLORIA",    "EVELYN",
    "MYRNA",      "VIRGINIA", "LORNA",    "MARILOU",  "JOCELYN",   "SHEILA",    "CHRISTINE", "MA. LUISA",
    "DOLORES",    "PRECIOSA", "REBECCA",  "ROWENA",   "ELIZABETH", "IMELDA",    "AURORA",    "FELICIDAD",
};
const char *const barangays[] = {
    "POBLACION",  "SAN NICOLAS", "SAN VICENTE", "SAN ROQUE", "SAN JOSE", "SAN MIGUEL", "SAN SEBASTIAN", "STO. CRISTO",
    "MATATALAIB", "CUT-CUT",     "BALETE",      "DOLORES",   "MALIWALO", "AMUCAO",     "BINAUGANAN",    "CRISTO REY",
    "SAN ISIDRO", "STA. MARIA",  "SAN JUAN",    "SAN PABLO", "BURGOS",   "MABINI",     "RIZAL",         "LUNA",
};
const char *const streets[] = {
    "RIZAL ST.",       "MABINI ST.",     "LUNA ST.",     "BURGOS ST.",     "DEL PILAR ST.",
    "BONIFACIO ST.",   "ZAMORA ST.",     "GOMEZ ST.",    "MAGSAYSAY AVE.", "MC ARTHUR HIGHWAY",
    "PROVINCIAL ROAD", "SAMPAGUITA ST.", "ROMULO BLVD.", "QUEZON AVE.",
};
// Entries are equally likely, so "O+", listed three times, comes out three times as often as "O-".
const char *const bloodTypes[] = {"O+", "O+", "O+", "A+", "A+", "B+", "B+", "AB+", "O-", "A-", "B-", "AB-", ""};
const char *const companies[] = {
    "SAN MIGUEL CORPORATION",
    "PLDT INC.",
    "MERALCO",
    "TARLAC ELECTRIC COOPERATIVE",
    "PROVINCIAL GOVERNMENT OF TARLAC",
    "CENTRAL AZUCARERA DE TARLAC",
    "DEPARTMENT OF EDUCATION",
    "PHILIPPINE NATIONAL POLICE",
    "JOLLIBEE FOODS CORPORATION",
    "BDO UNIBANK",
    "LAND BANK OF THE PHILIPPINES",
    "GSIS",
};
const char *const hmos[]
    = {"MAXICARE HEALTHCARE CORP.", "INTELLICARE", "MEDICARD", "PHILCARE", "VALUCARE", "CAREHEALTH PLUS"};
const char *const diagnoses[] = {
    "PNEUMONIA",
    "CONGESTIVE HEART FAILURE",
    "ACUTE CORONARY SYNDROME",
    "CHRONIC KIDNEY DISEASE",
    "DIABETES MELLITUS TYPE 2",
    "HYPERTHYROIDISM",
    "THYROID NODULE",
    "BREAST CANCER, FOR METASTATIC WORK-UP",
    "PROSTATE CANCER",
    "LYMPHOMA",
    "URINARY TRACT INFECTION",
    "CHOLECYSTITIS",
    "UPPER GI BLEEDING",
    "PULMONARY EMBOLISM, TO RULE OUT",
    "OSTEOMYELITIS",
    "HYPERTENSIVE CARDIOVASCULAR DISEASE",
    "DENGUE FEVER",
    "CEREBROVASCULAR DISEASE",
};
const char *const complaints[] = {
    "CHEST PAIN ON EXERTION",
    "NECK MASS",
    "PALPITATIONS",
    "BONE PAIN",
    "FLANK PAIN",
    "FOLLOW-UP THYROID FUNCTION",
    "ABDOMINAL PAIN",
    "WEIGHT LOSS",
    "SHORTNESS OF BREATH",
    "POST-THYROIDECTOMY FOLLOW-UP",
    "HEMATOCHEZIA",
};
const char *const conclusions[] = {
    "NORMAL STUDY.",
    "NO SCINTIGRAPHIC EVIDENCE OF ACTIVE DISEASE.",
    "FINDINGS CONSISTENT WITH THE CLINICAL IMPRESSION.",
    "FOCAL AREA OF INCREASED TRACER UPTAKE; CORRELATION WITH OTHER IMAGING IS SUGGESTED.",
    "DIFFUSE INCREASED TRACER UPTAKE.",
    "DECREASED FUNCTION; FOLLOW-UP STUDY IS RECOMMENDED.",
};
const char *const interpretations[] = {
    "Images were acquired after intravenous injection of the radiopharmaceutical. Tracer distribution is as described.",
    "Static and dynamic images were obtained. Comparison with the previous study shows no interval change.",
    "Planar and SPECT images were acquired and reviewed with the clinical data.",
};
const char *const wardRemarks[]
    = {"", "", "PLEASE SCHEDULE TODAY", "NPO SINCE MIDNIGHT", "PATIENT IS ON OXYGEN", "FOR STAT READING"};

// One active exam from the code tables, with its price per room class, for HMO out-patients and
// for other out-patients. formType selects both the result form and the exam's weight in the exam
// pool.
struct Exam
{
    QByteArray code;
    QByteArray name;
    // Indexed by Room::classIndex, so a class B room charges classRate[1].
    std::array<qint64, 5> classRate; // A..E
    qint64 rateH;
    qint64 outpatient;
    QByteArray formType;
};

// A stock item. The location is written to the stock card row, and the price is per unit.
struct Item
{
    QByteArray code;
    QByteArray name;
    QByteArray location;
    qint64 price;
};

// A room whose class letter has been turned into an index into Exam::classRate.
struct Room
{
    QByteArray id;
    int classIndex; // 0..4 for A..E
};

// The assay column a radio-immunoassay exam's result goes into.
QByteArray assayColumn(const QByteArray &name)
{
    // Matched by prefix in this order, and the first match wins. "TSH, ULTRASENSITIVE" gives
    // "TSH". The returned text becomes a column name and, with "Normal" appended, the name of its
    // reference column.
    static const std::pair<const char *, const char *> assays[] = {
        {"FREE T4", "FreeT4"},   {"FREE T3", "FreeT3"},   {"T3", "T3"},   {"T4", "T4"},           {"TSH", "TSH"},
        {"THYROGLOBULIN", "TG"}, {"ANTI-TPO", "AntiTPO"}, {"PSA", "PSA"}, {"INSULIN", "Insulin"},
    };
    for (const auto &[prefix, column] : assays) {
        if (name.startsWith(prefix)) {
            return column;
        }
    }
    // A name that matches no prefix has its value stored in the T4 column.
    return "T4";
}

// Writes a whole synthetic hospital through prepared inserts. run reads the code tables and
// starting numbers, then prepares the statements, then makes each patient with their admissions,
// visits and walk-ins, and finally writes back the counters. Every random choice comes from
// m_random in a fixed order, so a seed on the same code tables and starting numbers yields the
// same rows.
class Generator
{
public:
    Generator(SqliteFolder &folder, const GenerateOptions &options,
              const std::function<void(const QString &)> &progress)
        : m_folder(folder)
        , m_options(options)
        , m_progress(progress)
        , m_random(options.seed)
    {
        // An invalid `until` means today. Every generated day is a Julian day number counted back
        // from this one.
        m_untilDay = (options.until.isValid() ? options.until : QDate::currentDate()).toJulianDay();
        // Registrations, visits and walk-ins fall within the last 3 * 365 = 1095 days.
        m_startDay = m_untilDay - 3 * 365;
        // The day-text cache starts this far back so that the oldest birth dates fit. Age 95 plus
        // up to 364 extra days is 95 * 365 + 364 = 35039 days back, inside 36600.
        m_firstCachedDay = m_untilDay - 100 * 366;
    }

    GenerateCounts run()
    {
        QElapsedTimer timer;
        timer.start();
        readReferenceData();
        readStartingNumbers();
        prepareStatements();
        // About twenty progress lines per run. 1000 patients give a step of 50, with lines at 50,
        // 100, ... 1000. Fewer than 20 patients give a step of 1 and a line for each patient.
        const qint64 step = qMax<qint64>(1, m_options.patients / 20);
        for (qint64 i = 0; i < m_options.patients; ++i) {
            patient();
            // The last patient always reports, even when the count is not a multiple of the step.
            if ((i + 1) % step == 0 || i + 1 == m_options.patients) {
                report(QStringLiteral("patients %1/%2, requests %3, %4 s")
                           .arg(i + 1)
                           .arg(m_options.patients)
                           .arg(count("tbNucMaster"))
                           .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
            }
        }
        // Counters are written only after all patients, so the stored numbers follow the highest
        // numbers used.
        writeCounters();
        GenerateCounts counts;
        // Tables are listed in the order in which they first received a row.
        for (const QString &table : std::as_const(m_tableOrder)) {
            counts << qMakePair(table, m_counts.value(table));
        }
        return counts;
    }

private:
    void report(const QString &line)
    {
        if (m_progress) {
            m_progress(line);
        }
    }

    // Zero for a table that has had no row yet.
    qint64 count(const char *table) const { return m_counts.value(QString::fromLatin1(table)); }

    // Counts one row under the name the caller passes. These are short names, with
    // "STATION.tbNucLogBook" kept apart from "tbNucLogBook".
    void tally(const char *table)
    {
        const QString name = QString::fromLatin1(table);
        auto it = m_counts.find(name);
        if (it == m_counts.end()) {
            m_tableOrder << name;
            m_counts.insert(name, 1);
        } else {
            ++it.value();
        }
    }

    // ---- time stamps -------------------------------------------------------------------------------

    QByteArray stamp(qint64 day, qint64 second)
    {
        // Seconds past a day roll into the following days. Day D with second 90000 becomes D + 1
        // at 01:00:00.
        day += second / 86400;
        second %= 86400;
        QByteArray text = dayText(day);
        // " HH:MM:SS" is nine characters plus the terminator, which fits in 16 bytes.
        char time[16];
        std::snprintf(time, sizeof time, " %02d:%02d:%02d", int(second / 3600), int(second / 60 % 60),
                      int(second % 60));
        return text + time;
    }

    const QByteArray &dayText(qint64 day)
    {
        // Dates are formatted once and reused, instead of building a QDate text for every stamp.
        const qint64 index = day - m_firstCachedDay;
        // Filled on the first call, from the first cached day to 30 days past the last day. The
        // spare days cover stamps whose seconds carry past midnight, such as charges after a late
        // admission.
        if (m_days.isEmpty()) {
            for (qint64 d = m_firstCachedDay; d <= m_untilDay + 30; ++d) {
                m_days << QDate::fromJulianDay(d).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
            }
        }
        // A day outside the cache throws, which ends the run instead of writing a wrong date.
        if (index < 0 || index >= m_days.size()) {
            throw std::runtime_error("generated date out of range");
        }
        return m_days.at(index);
    }

    // ---- reference data ----------------------------------------------------------------------------

    QVector<QByteArray> column(const QString &sql)
    {
        // Reads the first column of every row as UTF-8, in the query's order.
        QVector<QByteArray> values;
        auto statement = m_folder.prepare(sql);
        while (statement->step()) {
            values << statement->text(0).toUtf8();
        }
        return values;
    }

    void readReferenceData()
    {
        // Only active exams with RevenueID 'NU' are used. A NULL FormType reads as an empty text,
        // which gives the default weight of 2 and the scan result form.
        auto exams = m_folder.prepare(QStringLiteral(
            "SELECT NucExamID, NucExam, RateA, RateB, RateC, RateD, RateE, RateH, Outpatient, COALESCE(FormType, '') "
            "FROM BUILD_FILE.tbCoNucExam WHERE Status = 'A' AND RevenueID = 'NU' ORDER BY NucExamID"));
        while (exams->step()) {
            Exam exam {exams->text(0).toUtf8(), exams->text(1).toUtf8(), {},
                       exams->integer(7),       exams->integer(8),       exams->text(9).toUtf8()};
            // RateA..RateE are columns 2 to 6 of the select list.
            for (int c = 0; c < 5; ++c) {
                exam.classRate[c] = exams->integer(2 + c);
            }
            // Common exams are ordered more often: radio-immunoassays and bone scans most, therapy seldom.
            const int weight = exam.formType == "R" ? 4
                : exam.formType == "T"              ? 1
                : exam.name.startsWith("BONE")      ? 5
                                                    : 2;
            // The pool holds each exam's index as many times as its weight. With an "R" exam at
            // index 0 and a "T" exam at index 1, the pool is 0, 0, 0, 0, 1, so the first is drawn
            // four times in five.
            m_exams << exam;
            for (int w = 0; w < weight; ++w) {
                m_examPool << int(m_exams.size() - 1);
            }
        }
        // Items without a stock row get location '179'. The price taken is SellingPriceIn.
        auto items = m_folder.prepare(QStringLiteral(
            "SELECT m.ItemID, m.ItemName, COALESCE(s.LocationID, '179'), m.SellingPriceIn FROM INVENTORY.tbInvMaster m "
            "LEFT JOIN INVENTORY.tbInvStock s ON s.ItemID = m.ItemID WHERE m.Status = 'A' ORDER BY m.ItemID"));
        while (items->step()) {
            m_items << Item {items->text(0).toUtf8(), items->text(1).toUtf8(), items->text(2).toUtf8(),
                             items->integer(3)};
        }
        auto rooms = m_folder.prepare(
            QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE.tbcoRoom WHERE Status = 'A' ORDER BY RoomID"));
        while (rooms->step()) {
            const QString cls = rooms->text(1);
            // Only the first letter of the class counts. An empty class, or a letter outside A..E,
            // gives an index that leaves the room out.
            const int index = cls.isEmpty() ? -1 : cls.at(0).toLatin1() - 'A';
            // Rooms are kept once per weight, so a uniform pick favours the heavier classes: class
            // B six times, class C three times, the rest once.
            if (index >= 0 && index < 5) {
                // Wards hold most beds, so most admissions are there.
                const int weight = index == 1 ? 6 : index == 2 ? 3 : 1;
                for (int w = 0; w < weight; ++w) {
                    m_rooms << Room {rooms->text(0).toUtf8(), index};
                }
            }
        }
        // m_doctors holds every active doctor. m_readers holds only those of type 'R', who are
        // picked to sign results and professional-fee lines.
        m_doctors
            = column(QStringLiteral("SELECT DoctorID FROM BUILD_FILE.tbCoDoctor WHERE Status = 'A' ORDER BY DoctorID"));
        m_readers = column(QStringLiteral(
            "SELECT DoctorID FROM BUILD_FILE.tbCoDoctor WHERE Status = 'A' AND DoctorType = 'R' ORDER BY DoctorID"));
        m_zipCodes = column(QStringLiteral("SELECT ZipCode FROM BUILD_FILE.tbCoAddress ORDER BY ZipCode"));
        m_staff = column(
            QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMain WHERE DeptCode = '5' ORDER BY EmployeeID"));
        m_nurses = column(
            QStringLiteral("SELECT EmployeeID FROM PASSWORD.tbPasswordMain WHERE DeptCode = '3' ORDER BY EmployeeID"));
        // These four lists are picked from with no further check, so a run cannot go on without
        // them.
        if (m_exams.isEmpty() || m_rooms.isEmpty() || m_doctors.isEmpty() || m_zipCodes.isEmpty()) {
            throw std::runtime_error("the folder's code tables are incomplete (exams, rooms, doctors, addresses)");
        }
        // The fallbacks keep later picks off empty lists: readers fall back to all doctors, staff
        // to the single user "SYSTEM", and nurses to staff. The staff fallback runs first, so the
        // nurses' copy is never empty.
        if (m_readers.isEmpty()) {
            m_readers = m_doctors;
        }
        if (m_staff.isEmpty()) {
            m_staff << "SYSTEM";
        }
        if (m_nurses.isEmpty()) {
            m_nurses = m_staff;
        }
    }

    // The next number after the largest of `sql`'s results (numbers inside texts are read from `from`).
    qint64 nextAfter(const QString &sql, qint64 floor) { return qMax(m_folder.scalar(sql) + 1, floor); }

    // The largest number a column's texts start with (each engine reads leading digits its own way).
    QString largestLeadingNumber(const char *column, const char *table) const
    {
        // Returns SQL text, which nextAfter runs. On SQLite, GLOB keeps only texts that begin with
        // a digit, and CAST keeps their leading digits, so "00042A" counts as 42.
        return m_folder.onServer()
            ? QStringLiteral("SELECT MAX(CAST(substring(%1 COLLATE \"C\" from '^[0-9]+') AS BIGINT)) FROM %2")
                  .arg(QLatin1String(column), QLatin1String(table))
            : QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %1 GLOB '[0-9]*'")
                  .arg(QLatin1String(column), QLatin1String(table));
    }

    void readStartingNumbers()
    {
        // Each number continues after the largest one in use but never starts below its floor. For
        // admissions, a largest of 100250 gives 100251, and a largest of 42 gives 100001.
        m_nextHosp = nextAfter(largestLeadingNumber("HospNum", "PATIENT_DATA.tbMaster"), 1);
        m_nextAdmission = nextAfter(largestLeadingNumber("IdNum", "PATIENT_DATA.tbPatient"), 100001);
        m_nextVisit = nextAfter(largestLeadingNumber("IdNum", "PATIENT_DATA.tbOutPatient"), 500001);
        // Walk-in numbers continue from the stored TransNum and start no lower than 1001.
        m_nextWalkIn
            = nextAfter(QStringLiteral("SELECT MAX(CAST(TransNum AS BIGINT)) FROM PATIENT_DATA.tbLastWalkInNum"), 1001);
        // The prefix is the first character of the stored last walk-in number.
        m_walkInPrefix
            = m_folder.scalarText(QStringLiteral("SELECT substr(LastOPD, 1, 1) FROM PATIENT_DATA.tbLastWalkInNum"))
                  .trimmed()
                  .toUtf8();
        // A missing prefix, or a digit in its place, falls back to "W". Walk-in numbers then start
        // with a letter, unlike the all-digit hospital numbers.
        if (m_walkInPrefix.isEmpty() || (m_walkInPrefix.at(0) >= '0' && m_walkInPrefix.at(0) <= '9')) {
            m_walkInPrefix = "W";
        }
        // Takes the larger of the stored next request number and one past the largest request row.
        // This avoids reusing a number when either source lags behind the other.
        m_nextRequest = qMax(m_folder.scalar(QStringLiteral("SELECT RequestNum FROM tbNucSlip")),
                             nextAfter(QStringLiteral("SELECT MAX(RequestNum) FROM tbNucMaster"), 1));
        // ChargeSlip holds the next slip number itself. AssessmentNum, below, holds the last
        // number used. writeCounters writes each of them back in the same sense.
        m_nextSlip = qMax<qint64>(m_folder.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), 1);
        m_nextAssessment = nextAfter(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum"), 1);
        m_nextAssessmentLine = nextAfter(QStringLiteral("SELECT RequestNum FROM BILLING.tbAssessmentNum"), 1);
        // One receipt counter serves cash receipts, deposits and prepaid "CS-" requests. It starts
        // after the largest number in either receipt table, and substr from 3 skips the "OR".
        m_nextReceipt
            = nextAfter(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(CAST(substr(ORNumber, 3) AS INTEGER)) AS n "
                                       "FROM BILLING.tbCashReceipt UNION ALL SELECT MAX(CAST(substr(ORNumber, 3) "
                                       "AS INTEGER)) FROM BILLING.tbPatientDeposit) AS numbers"),
                        1);
        // Ward request numbers continue after the largest "WR-" number, whose digits start at the
        // fourth character.
        m_nextWard
            = nextAfter(QStringLiteral("SELECT MAX(CAST(substr(RequestNum, 4) AS INTEGER)) FROM "
                                       "STATION.tbNurseCommunicationFile WHERE substr(RequestNum, 1, 3) = 'WR-'"),
                        1);
        // Both log books are checked because a perfusion study's case number is written to each.
        m_nextCase
            = nextAfter(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(CAST(substr(CaseNumber, 4) AS INTEGER)) AS n "
                                       "FROM tbNucLogBook WHERE substr(CaseNumber, 1, 3) = 'NM-' UNION ALL SELECT "
                                       "MAX(CAST(substr(CaseNumber, 4) AS INTEGER)) FROM STATION.tbNucLogBook "
                                       "WHERE substr(CaseNumber, 1, 3) = 'NM-') AS numbers"),
                        1);
        // The "SI-" invoice counter advances only for billed visits.
        m_nextInvoice = nextAfter(QStringLiteral("SELECT MAX(CAST(substr(InvoiceNumber, 4) AS INTEGER)) FROM "
                                                 "PATIENT_DATA.tbOutPatient WHERE substr(InvoiceNumber, 1, 3) = 'SI-'"),
                                  1);
    }

    // ---- statements --------------------------------------------------------------------------------

    std::unique_ptr<FolderStatement> insert(const char *table, const char *columns)
    {
        // The column list fixes the order. Every put or bind on the returned statement must give
        // its values in exactly this order.
        return m_folder.bulkInsert(QLatin1String(table), QLatin1String(columns));
    }

    // Each statement is prepared once here and then re-run with new values for every row.
    void prepareStatements()
    {
        m_master = insert("PATIENT_DATA.tbMaster",
                          "HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatusID, "
                          "HouseStreet, Barangay, ZipCode, BloodType, DateRegistered");
        m_admission = insert("PATIENT_DATA.tbPatient",
                             "IdNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, DoctorID1, "
                             "AccountNum, Company, Age, Weight, Height, Diagnosis, LateCharges, UserID");
        m_flags = insert("PATIENT_DATA.tbPatient2", "IdNum, OkeyNU, AskCashbasis, OkeyPH");
        m_visit = insert("PATIENT_DATA.tbOutPatient",
                         "IdNum, HospNum, AdmDate, DcrDate, BillingDate, InvoiceNumber, "
                         "AccountNum, Company, DoctorID1, HMO, Age, Complaint, OPDStatus, UserID");
        m_walkIn = insert("PATIENT_DATA.tbCashPatient",
                          "HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, "
                          "CivilStatusID, HouseStreet, Barangay, ZipCode, DateRegistered, UserID");
        m_request = insert("tbNucMaster",
                           "RequestNum, HospNum, IdNum, PatientType, ItemID, RevenueID, Quantity, Amount, "
                           "RequestDocCode, RefNum, NurseRequestNum, UserID, TransDate, RequestStatus, "
                           "CancelDate, CancelledBy");
        m_bill = insert("BILLING.tbPatientCharges",
                        "PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, RevenueID, "
                        "Quantity, Amount, DeptCode, TransFlag, UserID");
        m_logBook = insert("STATION.tbNurseLogBook",
                           "HospNum, IdNum, PatientType, RevenueID, ItemID, Description, Quantity, "
                           "Amount, RequestNum, ReferenceNum, RecordStatus, UserID, RequestDate, "
                           "ProcessBy, ProcessDate");
        m_ward = insert(
            "STATION.tbNurseCommunicationFile",
            "RequestNum, IdNum, HospNum, PatientType, RoomID, RevenueID, ItemID, Description, Quantity, Amount, "
            "Classification, Remarks, UserID, RequestDate, ReferenceNum, RecordStatus, ProcessBy, ProcessDate");
        m_result = insert("tbNucResult",
                          "RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, "
                          "RequestDocCode, ItemID, Radiopharmaceutical, Dose, Route, Projections, Conclusion, "
                          "Remarks, ClinicalHistory, Weight, Height, ResultDate, UserID, TransDate");
        m_caseLog = insert("tbNucLogBook", "CaseNumber, Status, RequestNum, HospNum, IdNum, ItemID, UserID, TransDate");
        m_stationCaseLog = insert("STATION.tbNucLogBook",
                                  "CaseNumber, Status, RequestNum, HospNum, IdNum, ItemID, UserID, "
                                  "TransDate");
        m_stockCard = insert("INVENTORY.tbInvStockCard",
                             "LocationID, ItemID, HospNum, IdNum, TransDate, RefNum, TransType, "
                             "Quantity, Amount, RoomID, StockSource, UserID");
        m_assessment = insert("tbNucCashAssessment",
                              "AssessmentNum, RequestNum, HospNum, IdNum, PatientName, TransDate, "
                              "ItemID, Amount, Quantity, RevenueID, DeptCode, DoctorID, UserID, "
                              "RecordStatus, ORNumber, RevokedBy, RevokeDate");
        m_receipt = insert("BILLING.tbCashReceipt",
                           "ORNumber, TransDate, HospNum, IdNum, PatientName, AssessmentNum, "
                           "RevenueID, ItemID, Description, Quantity, Amount, DoctorID, UserID, Status");
        m_notice = insert("STATION.tbDischargeNotice",
                          "IdNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, UserID, NucCleared");
        m_clearance = insert("tbNucDischargeClearance", "IdNum, ClearDate, UserID, ClearRemarks");
        m_deposit = insert("BILLING.tbPatientDeposit",
                           "ORNumber, TransDate, HospNum, IdNum, PatientName, RevenueID, Amount, "
                           "Remarks, UserID, Status");
        m_prepaid = insert("tbNucPrepaidRequest",
                           "RevenueID, RefNum, IdNum, HospNum, ItemID, Quantity, Amount, DoctorID, "
                           "RequestDate, UserID, PrintStatus, PrintDate, PrintedBy");
    }

    FolderStatement &radioResult(const QByteArray &column)
    {
        // Radio-immunoassay results store their value in a column named after the assay. One
        // statement per assay is prepared the first time it is needed and kept in the map.
        auto &statement = m_radioResults[column];
        if (!statement) {
            // For "TSH" the list ends "TSH, TSHNormal, Technologist, ResultDate, UserID,
            // TransDate". The assay value therefore lands in TSH and "SEE REFERENCE" in TSHNormal.
            const QByteArray columns
                = "RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, RequestDocCode, "
                  "ItemID, Radiopharmaceutical, Route, "
                + column + ", " + column + "Normal, Technologist, ResultDate, UserID, TransDate";
            statement = insert("tbNucRadioResult", columns.constData());
        }
        return *statement;
    }

    // Binds the values in order and runs the statement once.
    template<typename... Values> void put(FolderStatement &statement, const char *table, const Values &...values)
    {
        // The fold binds values left to right at 1, 2, 3 and so on. The number and order of the
        // values must match the statement's column list.
        int index = 0;
        (bindOne(statement, ++index, values), ...);
        statement.run();
        tally(table);
    }

    static void bindOne(FolderStatement &statement, int index, const QByteArray &value)
    {
        statement.bind(index, value);
    }
    static void bindOne(FolderStatement &statement, int index, const char *value) { statement.bind(index, value); }
    static void bindOne(FolderStatement &statement, int index, qint64 value) { statement.bind(index, value); }
    // An int is widened and bound as a 64-bit integer.
    static void bindOne(FolderStatement &statement, int index, int value) { statement.bind(index, qint64(value)); }
    // nullptr binds SQL NULL, while "" binds an empty text; rows below use both deliberately.
    static void bindOne(FolderStatement &statement, int index, std::nullptr_t) { statement.bindNull(index); }

    // ---- one patient and everything that happened to them ------------------------------------------

    struct Person
    {
        QByteArray lastName;
        QByteArray firstName;
        QByteArray middleName;
        QByteArray sex;
        qint64 birthDay;
        int civilStatus;
        QByteArray house;
        QByteArray barangay;
        QByteArray zip;
    };

    Person person()
    {
        Person p;
        // 48 patients in 100 are male.
        const bool male = m_random.percent(48);
        p.sex = male ? "M" : "F";
        p.lastName = m_random.pick(lastNames);
        p.firstName = male ? m_random.pick(maleNames) : m_random.pick(femaleNames);
        p.middleName = m_random.pick(lastNames);
        // 15 in 100 are children of 0 to 17, 55 are adults of 18 to 59, and 30 are aged 60 to 95.
        const int band = int(m_random.below(100));
        const qint64 age = band < 15 ? m_random.between(0, 17)
            : band < 70              ? m_random.between(18, 59)
                                     : m_random.between(60, 95);
        // The birth day falls within the year that gives the chosen age: age 40 puts it 14600 to
        // 14964 days before the last day.
        p.birthDay = m_untilDay - age * 365 - m_random.below(365);
        const int civil = int(m_random.below(100));
        // Under 18 always gives status 0. Adults get 1, 2, 3, 4 or 5 in proportions of 35, 50, 8,
        // 5 and 2 in 100.
        p.civilStatus = age < 18 ? 0 : civil < 35 ? 1 : civil < 85 ? 2 : civil < 93 ? 3 : civil < 98 ? 4 : 5;
        // One address in five is a purok numbered 1 to 7. The rest are a house number from 1 to
        // 450 followed by a street.
        p.house = m_random.percent(20) ? QByteArray("PUROK ") + QByteArray::number(m_random.between(1, 7))
                                       : QByteArray::number(m_random.between(1, 450)) + ' ' + m_random.pick(streets);
        p.barangay = m_random.pick(barangays);
        p.zip = m_random.pick(m_zipCodes);
        return p;
    }

    QByteArray age(const Person &p, qint64 day) const
    {
        // Counts whole years of 365 days, rounded down and never negative: 10000 days after birth
        // gives 27.
        return QByteArray::number(qMax<qint64>(0, (day - p.birthDay) / 365));
    }

    // Gives "LAST, FIRST MIDDLE", the form written to deposits, assessments and receipts.
    static QByteArray name(const Person &p) { return p.lastName + ", " + p.firstName + ' ' + p.middleName; }

    void patient()
    {
        const Person p = person();
        // Zero-padded to seven digits: 42 becomes "0000042".
        const QByteArray hosp = QByteArray::number(m_nextHosp++).rightJustified(7, '0');
        // Registration falls on any day of the window. Every admission and visit of this patient
        // falls between it and the last day.
        const qint64 registered = m_startDay + m_random.below(m_untilDay - m_startDay + 1);
        put(*m_master, "tbMaster", hosp, p.lastName, p.firstName, p.middleName, p.sex, stamp(p.birthDay, 0),
            qint64(p.civilStatus), p.house, p.barangay, p.zip, m_random.pick(bloodTypes),
            stamp(registered, m_random.between(7 * 3600, 17 * 3600)));

        // Admissions per patient: none for 45 in 100, one for 40, two for 12, three for 3.
        const int a = int(m_random.below(100));
        const int admissions = a < 45 ? 0 : a < 85 ? 1 : a < 97 ? 2 : 3;
        for (int i = 0; i < admissions; ++i) {
            admission(hosp, p, registered);
        }
        // Visits per patient: none, one, two, three or four, for 25, 35, 20, 12 and 8 in 100.
        const int v = int(m_random.below(100));
        const int visits = v < 25 ? 0 : v < 60 ? 1 : v < 80 ? 2 : v < 92 ? 3 : 4;
        for (int i = 0; i < visits; ++i) {
            visit(hosp, p, registered);
        }
        // One patient in five is followed by a walk-in. The walk-in is a new person with a walk-in
        // number, not this patient.
        if (m_random.percent(20)) {
            walkIn();
        }
    }

    // What chargeSlip, examLine and result need about one admission, visit or walk-in: the ids to
    // write, the days on which charges may fall, and the class that prices each exam.
    struct Stay
    {
        QByteArray hosp;
        QByteArray id;
        QByteArray type; // "I" or "O"
        QByteArray room;
        // price() uses this: an index of 0..4 takes that class rate, and -1 takes the HMO or
        // out-patient rate.
        int classIndex; // -1 for out-patients
        bool hmo;
        qint64 firstDay;
        qint64 lastDay; // the last day on which charges may fall
        QByteArray doctor;
        QByteArray history;
    };

    void admission(const QByteArray &hosp, const Person &p, qint64 registered)
    {
        // Admission numbers are plain digits, unlike visit numbers, which end in 'B'.
        const QByteArray id = QByteArray::number(m_nextAdmission++);
        // The admission day lies between registration and the last day, both ends included.
        const qint64 admDay = registered + m_random.below(m_untilDay - registered + 1);
        const qint64 admSecond = m_random.below(86400);
        // Nine stays in ten last 1 to 7 days, the rest 8 to 30.
        const qint64 los = m_random.percent(90) ? m_random.between(1, 7) : m_random.between(8, 30);
        const qint64 dcrDay = admDay + los;
        // A discharge day after the last day means the patient is still in the house. No discharge
        // or billing time is then written, and charges stop at the last day.
        const bool inHouse = dcrDay > m_untilDay;
        const Room &room = m_random.pick(m_rooms);
        const QByteArray doctor = m_random.pick(m_doctors);
        const bool personal = m_random.percent(60);
        // Six accounts in ten are personal. The rest are split evenly between HMOs and companies.
        const QByteArray company = personal
            ? QByteArray()
            : QByteArray(m_random.percent(50) ? m_random.pick(hmos) : m_random.pick(companies));
        const QByteArray diagnosis = m_random.pick(diagnoses);
        const QByteArray discharge = inHouse ? QByteArray() : stamp(dcrDay, m_random.between(9 * 3600, 16 * 3600));
        const QByteArray billed = inHouse ? QByteArray() : stamp(dcrDay, 8 * 3600 + m_random.below(3600));
        // Bound by hand because empty discharge and billing times must become NULL; put would bind
        // them as empty texts.
        m_admission->bind(1, id).bind(2, hosp).bind(3, stamp(admDay, admSecond));
        bindOptional(*m_admission, 4, discharge);
        bindOptional(*m_admission, 5, billed);
        // A personal account is written with AccountNum " - " and an empty Company text. Other
        // accounts carry the company in both columns.
        m_admission->bind(6, room.id).bind(7, doctor).bind(8, personal ? QByteArray(" - ") : company).bind(9, company);
        // Anyone born within the last 18 years weighs 8 to 95 kg and measures 60 to 185 cm.
        // Everyone else weighs 45 to 95 kg and measures 145 to 185 cm. LateCharges is set for 5 in
        // 100.
        m_admission->bind(10, age(p, admDay))
            .bind(11, QByteArray::number(m_random.between(p.birthDay > m_untilDay - 18 * 365 ? 8 : 45, 95)) + " KG")
            .bind(12, QByteArray::number(m_random.between(p.birthDay > m_untilDay - 18 * 365 ? 60 : 145, 185)) + " CM")
            .bind(13, diagnosis)
            .bind(14, qint64(m_random.percent(5)))
            .bind(15, m_random.pick(m_nurses));
        m_admission->run();
        tally("tbPatient");
        // One admission in 100 is cash basis, with OkeyNU 0 and AskCashbasis 1. The others leave
        // OkeyNU NULL with AskCashbasis 0. OkeyPH is 1 only while the patient is in the house.
        const bool cashBasis = m_random.percent(1);
        if (cashBasis) {
            put(*m_flags, "tbPatient2", id, qint64(0), qint64(1), qint64(inHouse ? 1 : 0));
        } else {
            put(*m_flags, "tbPatient2", id, nullptr, qint64(0), qint64(inHouse ? 1 : 0));
        }

        // lastDay is capped at the last day, so charges for patients still in the house never fall
        // in the future.
        Stay stay {hosp, id, "I", room.id, room.classIndex, false, admDay, qMin(dcrDay, m_untilDay), doctor, diagnosis};
        const int s = int(m_random.below(100));
        // Slips per admission: none for 15 in 100, one for 40, two for 30, three for 15. Each slip
        // times its first-day charges from the admission second.
        const int slips = s < 15 ? 0 : s < 55 ? 1 : s < 85 ? 2 : 3;
        for (int i = 0; i < slips; ++i) {
            chargeSlip(stay, admSecond);
        }
        // A patient still in the house may have a waiting ward request (15 in 100) and an
        // uncleared discharge notice for today (5 in 100).
        if (inHouse) {
            if (m_random.percent(15)) {
                pendingWardRequest(stay);
            }
            if (m_random.percent(5)) {
                put(*m_notice, "tbDischargeNotice", id, stamp(m_untilDay, m_random.between(7 * 3600, 11 * 3600)),
                    stamp(m_untilDay, 6 * 3600), m_random.pick(m_nurses), "", m_random.pick(m_nurses), qint64(0));
            }
        } else if (dcrDay > m_untilDay - 30) {
            // A patient discharged within the last 30 days gets a cleared notice on the discharge
            // day and a clearance 10 minutes to two hours after 07:00.
            put(*m_notice, "tbDischargeNotice", id, stamp(dcrDay, 7 * 3600), stamp(dcrDay, 6 * 3600),
                m_random.pick(m_nurses), "", m_random.pick(m_nurses), qint64(1));
            put(*m_clearance, "tbNucDischargeClearance", id, stamp(dcrDay, 7 * 3600 + m_random.between(600, 7200)),
                m_random.pick(m_staff), "NO PENDING PROCEDURES");
        }
        // Two admissions in 100 carry a deposit half an hour after admission, with 2000 to 20000
        // in steps of 1000 passed to pesos. The deposit takes the next "OR" number and has status
        // "A" while the patient is in the house, "U" afterwards.
        if (m_random.percent(2)) {
            put(*m_deposit, "tbPatientDeposit", nextReceipt(), stamp(admDay, admSecond + 1800), hosp, id, name(p), "NU",
                pesos(m_random.between(2, 20) * 1000), "DEPOSIT FOR NUCLEAR MEDICINE PROCEDURES", "CASHIER1",
                inHouse ? "A" : "U");
        }
    }

    static void bindOptional(FolderStatement &statement, int index, const QByteArray &value)
    {
        // An empty value is written as NULL rather than as an empty text.
        if (value.isEmpty()) {
            statement.bindNull(index);
        } else {
            statement.bind(index, value);
        }
    }

    void visit(const QByteArray &hosp, const Person &p, qint64 registered)
    {
        // Visit numbers end in 'B': 500001 gives "500001B".
        const QByteArray id = QByteArray::number(m_nextVisit++) + 'B';
        const qint64 day = registered + m_random.below(m_untilDay - registered + 1);
        const qint64 second = m_random.between(7 * 3600, 16 * 3600);
        // A roll below 45 is a personal visit with no company, 45 to 59 is an HMO visit, and 60
        // and above is a company visit.
        const int kind = int(m_random.below(100));
        const bool hmo = kind >= 45 && kind < 60;
        const QByteArray company = kind < 45 ? QByteArray()
            : hmo                            ? QByteArray(m_random.pick(hmos))
                                             : QByteArray(m_random.pick(companies));
        // Only visits before the last day are finished, and a quarter of those are billed.
        const bool done = day < m_untilDay;
        const bool billed = done && m_random.percent(25);
        const QByteArray doctor = m_random.pick(m_doctors);
        m_visit->bind(1, id).bind(2, hosp).bind(3, stamp(day, second));
        // Discharge comes 2 to 5 hours after arrival, and billing 19000 seconds after arrival.
        // Arrivals end at 16:00, so neither time passes midnight.
        bindOptional(*m_visit, 4, done ? stamp(day, second + m_random.between(7200, 18000)) : QByteArray());
        bindOptional(*m_visit, 5, billed ? stamp(day, second + 19000) : QByteArray());
        // AccountNum is the company, or the hospital number for a personal visit.
        m_visit->bind(6, billed ? "SI-" + QByteArray::number(m_nextInvoice++).rightJustified(7, '0') : QByteArray())
            .bind(7, company.isEmpty() ? hosp : company)
            .bind(8, company)
            .bind(9, doctor)
            .bind(10, qint64(hmo ? 1 : 0))
            .bind(11, age(p, day))
            .bind(12, m_random.pick(complaints))
            .bind(13, m_random.percent(1) ? "R" : "")
            .bind(14, m_random.pick(m_staff));
        m_visit->run();
        tally("tbOutPatient");
        // Every visit gets a flags row with OkeyNU NULL and OkeyPH 1.
        put(*m_flags, "tbPatient2", id, nullptr, qint64(0), qint64(1));
        if (m_random.percent(70)) {
            // Seven visits in ten lead to one charge slip. Out-patients use room "OPD" and class
            // -1, so the HMO flag picks the price.
            Stay stay {hosp, id, "O", "OPD", -1, hmo, day, day, doctor, m_random.pick(complaints)};
            chargeSlip(stay, second);
        }
        // One visit in 100 that falls on the last day or the two before it also gets an unprinted
        // prepaid request. The request is numbered "CS-" from the receipt counter and priced at
        // the out-patient rate.
        if (m_random.percent(1) && day > m_untilDay - 3) {
            const Exam &exam = m_exams.at(m_random.pick(m_examPool));
            put(*m_prepaid, "tbNucPrepaidRequest", "NU",
                "CS-" + QByteArray::number(m_nextReceipt++).rightJustified(7, '0'), id, hosp, exam.code, qint64(1),
                exam.outpatient, doctor, stamp(day, second), "OPD01", qint64(0), nullptr, nullptr);
        }
    }

    // Exams for one slip or assessment: a code appears on it once at most, as line entry insists.
    QVector<int> distinctExams(int wanted)
    {
        QVector<int> chosen;
        // The cap stops the loop when more exams are wanted than exist. Every exam has a weight of
        // at least 1, so the pool holds every index and the loop ends.
        while (chosen.size() < qMin<qsizetype>(wanted, m_exams.size())) {
            const int index = m_random.pick(m_examPool);
            if (!chosen.contains(index)) {
                chosen << index;
            }
        }
        return chosen;
    }

    qint64 price(const Exam &exam, const Stay &stay) const
    {
        // In-patients pay the rate of their room's class. Out-patients and walk-ins pay the HMO
        // rate when flagged and the out-patient rate otherwise.
        if (stay.classIndex >= 0) {
            return exam.classRate[size_t(stay.classIndex)];
        }
        return stay.hmo ? exam.rateH : exam.outpatient;
    }

    // Seven-digit receipt numbers after "OR": 12 gives "OR0000012".
    QByteArray nextReceipt() { return "OR" + QByteArray::number(m_nextReceipt++).rightJustified(7, '0'); }

    void chargeSlip(const Stay &stay, qint64 firstSecond)
    {
        // The slip's day is drawn uniformly from the stay's first to last chargeable day.
        const qint64 day = stay.firstDay + m_random.below(stay.lastDay - stay.firstDay + 1);
        // On the first day charges follow the admission, possibly past midnight; never past the last day.
        const qint64 latest = day < stay.lastDay ? 2 * 86400 - 1 : 86400 - 1;
        // Admitted at 22:00 (79200 s) on a stay of more than one day, a three-hour delay gives
        // 90000 s, which stamp turns into 01:00 on the next day. On the last day the cap of 86399
        // holds the time at 23:59:59.
        const qint64 second = day == stay.firstDay ? qMin(firstSecond + m_random.between(1800, 14400), latest)
                                                   : m_random.between(7 * 3600, 19 * 3600);
        const QByteArray when = stamp(day, second);
        // Slip numbers read "C<n>J" and are shared by every line on the slip.
        const QByteArray slip = 'C' + QByteArray::number(m_nextSlip++) + 'J';
        const QByteArray user = m_random.pick(m_staff);
        // A quarter of in-patient slips come from the ward. On those slips, each exam gets its own
        // "WR-" request.
        const bool fromWard = stay.type == "I" && m_random.percent(25);
        const QByteArray nurse = m_random.pick(m_nurses);
        const int e = int(m_random.below(100));
        // One exam per slip for 65 in 100, two for 25, three for 10.
        const int exams = e < 65 ? 1 : e < 90 ? 2 : 3;
        for (int index : distinctExams(exams)) {
            const Exam &exam = m_exams.at(index);
            const bool stat = m_random.percent(10);
            // A STAT exam costs a quarter more, worked in whole units: 1000 gives 1250, and 1003
            // also gives 1250 because 1003 / 4 is 250.
            const qint64 amount = stat ? price(exam, stay) / 4 * 5 : price(exam, stay);
            const QByteArray ward
                = fromWard ? "WR-" + QByteArray::number(m_nextWard++).rightJustified(6, '0') : QByteArray();
            examLine(stay, exam, amount, slip, when, day, user, ward, nurse);
        }
        // Four slips in ten add a professional fee. Seven in ten of those go to a reader under
        // "FN" and the rest to the attending doctor under "MD", with the doctor's id in the item
        // column.
        if (m_random.percent(40)) {
            const bool reader = m_random.percent(70);
            const QByteArray doctor = reader ? m_random.pick(m_readers) : stay.doctor;
            put(*m_bill, "tbPatientCharges", stay.type, stay.id, stay.hosp, when, slip, doctor, reader ? "FN" : "MD",
                qint64(1), pesos(m_random.between(2, 5) * 500), "", "", user);
        }
        // 15 in 100 in-patient slips also issue 1 to 3 units of a stock item under "MN", with a
        // matching stock card row. The stock source is "CS" for location "224" and "PH" otherwise.
        if (stay.type == "I" && !m_items.isEmpty() && m_random.percent(15)) {
            const Item &item = m_random.pick(m_items);
            const qint64 quantity = m_random.between(1, 3);
            put(*m_request, "tbNucMaster", m_nextRequest, stay.hosp, stay.id, stay.type, item.code, "MN", quantity,
                item.price * quantity, stay.doctor, slip, QByteArray::number(m_nextRequest), user, when, "", nullptr,
                nullptr);
            // The number was bound before this increment, so it is advanced by hand here.
            ++m_nextRequest;
            put(*m_stockCard, "tbInvStockCard", item.location, item.code, stay.hosp, stay.id, when, slip, "PRN",
                quantity, item.price * quantity, stay.room, item.location == "224" ? "CS" : "PH", user);
        }
    }

    // A request line of an exam, its bill, its ward bookkeeping and, once read, its result.
    void examLine(const Stay &stay, const Exam &exam, qint64 amount, const QByteArray &slip, const QByteArray &when,
                  qint64 day, const QByteArray &user, const QByteArray &ward, const QByteArray &nurse)
    {
        // Each exam line takes its own request number, even when several lines share one slip.
        const qint64 number = m_nextRequest++;
        const bool therapy = exam.formType == "T";
        // One roll decides the line. 0 to 2 means cancelled. Otherwise, a non-therapy exam is read
        // below 88 when its day is at least two days before the last day, or below 40 on the last
        // two days.
        const int fate = int(m_random.below(100));
        const bool old = day < m_untilDay - 1;
        const bool cancelled = fate < 3;
        const bool read = !cancelled && !therapy && (old ? fate < 88 : fate < 40);
        // "R" means cancelled, "W" read, and an empty status still waiting. Therapy exams never
        // reach "W".
        const QByteArray status = cancelled ? "R" : read ? "W" : "";
        const QByteArray cancelWhen = cancelled ? stamp(day, 20 * 3600 + m_random.below(3600)) : QByteArray();
        m_request->bind(1, number)
            .bind(2, stay.hosp)
            .bind(3, stay.id)
            .bind(4, stay.type)
            .bind(5, exam.code)
            .bind(6, "NU");
        m_request->bind(7, qint64(1)).bind(8, amount).bind(9, stay.doctor).bind(10, slip);
        m_request->bind(11, ward.isEmpty() ? QByteArray::number(number) : ward)
            .bind(12, user)
            .bind(13, when)
            .bind(14, status);
        bindOptional(*m_request, 15, cancelWhen);
        bindOptional(*m_request, 16, cancelled ? m_random.pick(m_staff) : QByteArray());
        m_request->run();
        tally("tbNucMaster");

        // Every line is billed once. A cancelled line is then reversed with the negated amount and
        // flag "D" at the cancel time, so the two rows sum to zero.
        put(*m_bill, "tbPatientCharges", stay.type, stay.id, stay.hosp, when, slip, exam.code, "NU", qint64(1), amount,
            "", "", user);
        if (cancelled) {
            put(*m_bill, "tbPatientCharges", stay.type, stay.id, stay.hosp, cancelWhen, slip, exam.code, "NU",
                qint64(1), -amount, "", "D", user);
        }
        // Only in-patient lines enter the nurse log book, marked processed ("X") by the same user
        // at the request time.
        if (stay.type == "I") {
            put(*m_logBook, "tbNurseLogBook", stay.hosp, stay.id, "I", "NU", exam.code, exam.name, pesos(1), amount,
                QByteArray::number(number), slip, "X", user, when, user, when);
        }
        // The ward request carries the slip as its reference. A waiting line is marked "X" there,
        // and otherwise the request status is repeated. 15 in 100 are STAT.
        if (!ward.isEmpty()) {
            put(*m_ward, "tbNurseCommunicationFile", ward, stay.id, stay.hosp, "I", stay.room, "NU", exam.code,
                exam.name, qint64(1), amount, m_random.percent(15) ? "STAT" : "ROUTINE", m_random.pick(wardRemarks),
                nurse, stamp(day, 6 * 3600 + m_random.below(3600)), slip, status.isEmpty() ? QByteArray("X") : status,
                user, when);
        }
        if (read) {
            result(stay, exam, number, day);
        }
    }

    void result(const Stay &stay, const Exam &exam, qint64 number, qint64 day)
    {
        // Case numbers are "NM-" followed by a running number with no padding.
        const QByteArray caseNumber = "NM-" + QByteArray::number(m_nextCase++);
        // Read on the request day or up to two days later, never after the last day, between 09:00
        // and 17:00.
        const QByteArray when
            = stamp(qMin(day + m_random.between(0, 2), m_untilDay), m_random.between(9 * 3600, 17 * 3600));
        const QByteArray reader = m_random.pick(m_readers);
        const QByteArray user = m_random.pick(m_staff);
        if (exam.formType == "R") {
            // Radio-immunoassays write one assay value into the column chosen by the exam's name.
            // Every other form writes a scan report.
            const QByteArray column = assayColumn(exam.name);
            // The assay value runs from 0.5 to 25.0 with one decimal: a draw of 123 gives "12.3".
            put(radioResult(column), "tbNucRadioResult", number, stay.hosp, stay.id, caseNumber, stay.type, reader,
                stay.doctor, exam.code, "I-125", "IN VITRO",
                QByteArray::number(m_random.between(5, 250) / 10.0, 'f', 1), "SEE REFERENCE", "SANTOS, MARIA L.", when,
                user, when);
        } else {
            // Form "G" exams use the renal tracer at 10 mCi, and other scans use 20 mCi.
            const bool renal = exam.formType == "G";
            put(*m_result, "tbNucResult", number, stay.hosp, stay.id, caseNumber, stay.type, reader, stay.doctor,
                exam.code, renal ? "TC-99M DTPA" : "TC-99M", renal ? "10 mCi" : "20 mCi", "IV",
                "ANTERIOR AND POSTERIOR", m_random.pick(conclusions), m_random.pick(interpretations), stay.history, "",
                "", when, user, when);
        }
        // Every result's case number is in the department's log book; a perfusion study's also in the station's.
        put(*m_caseLog, "tbNucLogBook", caseNumber, "", number, stay.hosp, stay.id, exam.code, user, when);
        if (exam.formType == "M") {
            put(*m_stationCaseLog, "STATION.tbNucLogBook", caseNumber, "", number, stay.hosp, stay.id, exam.code, user,
                when);
        }
    }

    void pendingWardRequest(const Stay &stay)
    {
        // Drawn from the weighted pool, so a pending ward request favours common exams.
        const Exam &exam = m_exams.at(m_random.pick(m_examPool));
        // Left unprocessed: empty reference and status, NULL processor, requested today between
        // 06:00 and 12:00 at the class rate. classIndex is 0..4 here because only admissions call
        // this.
        put(*m_ward, "tbNurseCommunicationFile", "WR-" + QByteArray::number(m_nextWard++).rightJustified(6, '0'),
            stay.id, stay.hosp, "I", stay.room, "NU", exam.code, exam.name, qint64(1),
            exam.classRate[size_t(stay.classIndex)], m_random.percent(20) ? "STAT" : "ROUTINE",
            m_random.pick(wardRemarks), m_random.pick(m_nurses),
            stamp(m_untilDay, m_random.between(6 * 3600, 12 * 3600)), "", "", nullptr, nullptr);
    }

    void walkIn()
    {
        const Person p = person();
        // The prefix plus a running number, so "W" and 1001 give "W1001". m_lastWalkIn keeps the
        // latest one for writeCounters.
        const QByteArray hosp = m_walkInPrefix + QByteArray::number(m_lastWalkIn = m_nextWalkIn++);
        // The walk-in day is any day of the window, with no tie to a patient's registration.
        const qint64 day = m_startDay + m_random.below(m_untilDay - m_startDay + 1);
        const qint64 second = m_random.between(7 * 3600, 15 * 3600);
        const QByteArray user = m_random.pick(m_staff);
        put(*m_walkIn, "tbCashPatient", hosp, p.lastName, p.firstName, p.middleName, stamp(p.birthDay, 0), age(p, day),
            p.sex, qint64(p.civilStatus), p.house, p.barangay, p.zip, stamp(day, second), user);

        const QByteArray assessment = "NU" + QByteArray::number(m_nextAssessment++);
        const QByteArray patientName = name(p);
        const QByteArray doctor = m_random.pick(m_doctors);
        // Five assessments in 100 are revoked. 92 in 100 of the rest are paid, and 95 in 100 of
        // the paid ones become requests.
        const bool revoked = m_random.percent(5);
        const bool paid = !revoked && m_random.percent(92);
        const bool requested = paid && m_random.percent(95);
        // All lines of one assessment share a single receipt number, taken only when paid.
        const QByteArray receipt = paid ? nextReceipt() : QByteArray();
        const QByteArray assessedAt = stamp(day, second);
        const QByteArray paidAt = stamp(day, second + 1200);
        // Eight assessments in ten have one exam, the rest two. Payment is stamped 20 minutes
        // after assessment.
        const int lines = m_random.percent(80) ? 1 : 2;
        // The walk-in number serves as both hospital number and stay id, with type "W" and the
        // non-HMO out-patient price.
        Stay stay {hosp, hosp, "W", "OPD", -1, false, day, day, doctor, "WALK-IN"};
        for (int index : distinctExams(lines)) {
            const Exam &exam = m_exams.at(index);
            // Each line takes its own "NU" line number, while all lines share the assessment
            // number.
            m_assessment->bind(1, assessment).bind(2, "NU" + QByteArray::number(m_nextAssessmentLine++)).bind(3, hosp);
            m_assessment->bind(4, hosp)
                .bind(5, patientName)
                .bind(6, assessedAt)
                .bind(7, exam.code)
                .bind(8, exam.outpatient);
            m_assessment->bind(9, qint64(1)).bind(10, "NU").bind(11, "").bind(12, doctor).bind(13, user);
            m_assessment->bind(14, revoked ? "R" : paid ? "1" : "");
            bindOptional(*m_assessment, 15, receipt);
            bindOptional(*m_assessment, 16, revoked ? user : QByteArray());
            bindOptional(*m_assessment, 17, revoked ? stamp(day, second + 3600) : QByteArray());
            m_assessment->run();
            tally("tbNucCashAssessment");
            // Each paid line gets its own receipt row with the exam name and out-patient price.
            if (paid) {
                put(*m_receipt, "tbCashReceipt", receipt, paidAt, hosp, hosp, patientName, assessment, "NU", exam.code,
                    exam.name, qint64(1), exam.outpatient, doctor, "CASHIER1", "");
            }
            if (requested) {
                const qint64 number = m_nextRequest++;
                // Therapy exams are never read. Others are read 90 in 100 when at least two days
                // old and 30 in 100 on the last two days. The request, stamped 40 minutes after
                // assessment, keeps the receipt number as RefNum.
                const bool read
                    = exam.formType != "T" && (day < m_untilDay - 1 ? m_random.percent(90) : m_random.percent(30));
                put(*m_request, "tbNucMaster", number, hosp, hosp, "W", exam.code, "NU", qint64(1), exam.outpatient,
                    doctor, receipt, "", user, stamp(day, second + 2400), read ? "W" : "", nullptr, nullptr);
                if (read) {
                    result(stay, exam, number, day);
                }
            }
        }
    }

    void writeCounters()
    {
        // ChargeSlip and RequestNum receive the next unused numbers, matching how
        // readStartingNumbers reads them.
        m_folder.prepare(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ?, RequestNum = ?"))
            ->bind(1, m_nextSlip)
            .bind(2, m_nextRequest)
            .run();
        // The assessment counters store the last numbers used, so one is taken off the next ones.
        m_folder.prepare(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = ?, RequestNum = ?"))
            ->bind(1, m_nextAssessment - 1)
            .bind(2, m_nextAssessmentLine - 1)
            .run();
        // Written only when this run made a walk-in. Receipt, ward, case and invoice numbers are
        // found again from the rows on the next run.
        if (m_lastWalkIn > 0) {
            m_folder.prepare(QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum SET LastOPD = ?, TransNum = ?"))
                ->bind(1, m_walkInPrefix + QByteArray::number(m_lastWalkIn))
                .bind(2, QByteArray::number(m_lastWalkIn))
                .run();
        }
    }

    SqliteFolder &m_folder;
    GenerateOptions m_options;
    std::function<void(const QString &)> m_progress;
    Random m_random;

    qint64 m_untilDay = 0;
    qint64 m_startDay = 0;
    qint64 m_firstCachedDay = 0;
    // Formatted "yyyy-MM-dd" texts indexed by day minus m_firstCachedDay, filled once by dayText.
    QVector<QByteArray> m_days;

    QVector<Exam> m_exams;
    // Indexes into m_exams, repeated by weight.
    QVector<int> m_examPool;
    QVector<Item> m_items;
    QVector<Room> m_rooms;
    QVector<QByteArray> m_doctors;
    QVector<QByteArray> m_readers;
    QVector<QByteArray> m_zipCodes;
    QVector<QByteArray> m_staff;
    QVector<QByteArray> m_nurses;

    qint64 m_nextHosp = 0;
    qint64 m_nextAdmission = 0;
    qint64 m_nextVisit = 0;
    qint64 m_nextWalkIn = 0;
    // Zero until the first walk-in, which is how writeCounters knows whether to update the walk-in
    // counter.
    qint64 m_lastWalkIn = 0;
    QByteArray m_walkInPrefix;
    qint64 m_nextRequest = 0;
    qint64 m_nextSlip = 0;
    qint64 m_nextAssessment = 0;
    qint64 m_nextAssessmentLine = 0;
    qint64 m_nextReceipt = 0;
    qint64 m_nextWard = 0;
    qint64 m_nextCase = 0;
    qint64 m_nextInvoice = 0;

    std::unique_ptr<FolderStatement> m_master, m_admission, m_flags, m_visit, m_walkIn, m_request, m_bill, m_logBook,
        m_ward, m_result, m_caseLog, m_stationCaseLog, m_stockCard, m_assessment, m_receipt, m_notice, m_clearance,
        m_deposit, m_prepaid;
    // One insert per assay column, created on demand by radioResult.
    std::map<QByteArray, std::unique_ptr<FolderStatement>> m_radioResults;

    // Rows written per table name as passed to tally. m_tableOrder keeps the order in which each
    // name first appeared.
    QHash<QString, qint64> m_counts;
    QStringList m_tableOrder;
};

} // namespace

namespace {

// Drops the indexes of the databases the generator fills and returns the statements that make them again.
QStringList dropIndexes(SqliteFolder &folder)
{
    QStringList creates;
    QStringList drops;
    // The main database and each attached database the generator writes to.
    for (const char *schema : {"main", "PATIENT_DATA", "BILLING", "STATION", "INVENTORY"}) {
        // Rows with NULL sql are the indexes SQLite makes for constraints, which cannot be
        // dropped, so they are skipped.
        auto indexes = folder.prepare(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' "
                                                     "AND sql IS NOT NULL ORDER BY name")
                                          .arg(QLatin1String(schema)));
        while (indexes->step()) {
            const QString name = indexes->text(0);
            QString create = indexes->text(1);
            // The schema goes before the first occurrence of the name, so "CREATE INDEX ix ON
            // t(c)" in PATIENT_DATA becomes "CREATE INDEX PATIENT_DATA.ix ON t(c)". An index whose
            // text lacks its name is left untouched.
            const qsizetype at = create.indexOf(name);
            if (at < 0) {
                continue;
            }
            create.insert(at, QLatin1String(schema) + QLatin1Char('.'));
            creates << create;
            drops << QStringLiteral("DROP INDEX %1.%2").arg(QLatin1String(schema), name);
        }
    }
    // Drops run only after every schema has been read, so nothing is dropped while an index list
    // is still being stepped.
    for (const QString &drop : std::as_const(drops)) {
        folder.exec(drop);
    }
    return creates;
}

} // namespace

GenerateCounts generateHospitalData(SqliteFolder &folder, const GenerateOptions &options,
                                    const std::function<void(const QString &)> &progress)
{
    // A zero or negative count is refused before anything is written.
    if (options.patients <= 0) {
        throw std::runtime_error("the number of patients must be at least 1");
    }
    if (!hasReferenceData(folder)) {
        if (progress) {
            progress(QStringLiteral("loading the code tables (hospital, rooms, doctors, exams, stock)"));
        }
        loadReferenceData(folder);
    }
    // Raises each database's page cache on the local engine. In SQLite a negative cache_size is in
    // KiB, so this is 64 MiB each.
    if (!folder.onServer()) {
        for (const char *name : {"main", "PATIENT_DATA", "BILLING", "STATION", "INVENTORY"}) {
            folder.exec(QStringLiteral("PRAGMA %1.cache_size = -65536").arg(QLatin1String(name)));
        }
    }
    // When the run at least doubles the folder, the search indexes are dropped and built again at the
    // end: sorting once is much cheaper than millions of inserts at random places.
    const bool rebuildIndexes = !folder.onServer()
        && options.patients >= folder.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbMaster"));
    GenerateCounts counts;
    // Dropping the indexes, generating every row and recreating the indexes all run inside this
    // one transaction callback.
    folder.transaction([&] {
        // The indexes are rebuilt when the run adds at least as many patients as the folder holds,
        // so an empty local folder always qualifies.
        const QStringList indexes = rebuildIndexes ? dropIndexes(folder) : QStringList();
        // The generator is a temporary, so its prepared statements last only for this call.
        counts = Generator(folder, options, progress).run();
        if (!indexes.isEmpty() && progress) {
            progress(QStringLiteral("building the search indexes"));
        }
        for (const QString &create : indexes) {
            folder.exec(create);
        }
    });
    return counts;
}

} // namespace hospitaldb
