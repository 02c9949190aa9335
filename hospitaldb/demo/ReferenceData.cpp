// The hospital's code tables for a demo or generated data folder: hospital record, addresses,
// stations, rooms, doctors, revenue centres, dosages, exam catalogue, packages, stock, employees.
#include "ReferenceData.h"

#include "SqliteFolder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace hospitaldb {

namespace {

// One catalogue entry. Only the class A rate is given; loadCatalogue derives every other rate
// column from it, and the four text fields are copied as they stand.
struct Exam
{
    const char *code;
    const char *name;
    // For example, 62050 centavos is 620.50 pesos.
    qint64 rateA; // centavos; the other rates follow from it
    // Copied to NucSectionID; empty for most exams.
    const char *section;
    const char *fixrate;
    const char *status;
    const char *formType;
};

// Class A (OPD) and B (ward) pay the base rate; private rooms and suites pay more, HMO members less.
constexpr Exam exams[] = {
    {"101", "BONE SCAN (WHOLE BODY)", 850000, "", "Y", "A", ""},
    {"102", "THYROID SCAN (TC-99M PERTECHNETATE)", 350000, "", "Y", "A", ""},
    {"103", "THYROID SCAN WITH UPTAKE (I-131)", 480000, "", "Y", "A", ""},
    {"104", "RADIOACTIVE IODINE UPTAKE (24 HOURS)", 250000, "", "Y", "A", ""},
    {"105", "RENAL SCAN (DTPA) WITH GFR", 620000, "", "Y", "A", "G"},
    {"106", "RENAL SCAN (MAG3) WITH DIURETIC", 780000, "", "Y", "A", "G"},
    {"107", "RENAL CORTICAL SCAN (DMSA)", 590000, "", "Y", "A", ""},
    {"108", "MUGA SCAN (GATED BLOOD POOL)", 750000, "", "Y", "A", ""},
    {"109", "MYOCARDIAL PERFUSION SPECT (EXERCISE STRESS/REST)", 1650000, "M", "Y", "A", "M"},
    {"110", "MYOCARDIAL PERFUSION SPECT (PHARMACOLOGIC STRESS/REST)", 1850000, "M", "Y", "A", "M"},
    {"111", "HEPATOBILIARY SCAN (HIDA)", 680000, "", "Y", "A", ""},
    {"112", "LIVER-SPLEEN SCAN", 520000, "", "Y", "A", ""},
    {"113", "GASTROINTESTINAL BLEEDING SCAN", 720000, "", "Y", "A", ""},
    {"114", "LUNG PERFUSION SCAN (MAA)", 610000, "", "Y", "A", ""},
    {"115", "PARATHYROID SCAN (SESTAMIBI)", 690000, "", "Y", "A", ""},
    {"116", "GALLIUM-67 SCAN (WHOLE BODY)", 980000, "", "N", "A", ""},
    {"117", "I-131 WHOLE BODY SCAN", 1120000, "", "Y", "A", ""},
    {"118", "MECKEL'S DIVERTICULUM SCAN", 560000, "", "Y", "A", ""},
    {"119", "I-131 THERAPY (HYPERTHYROIDISM, 10 MCI)", 1500000, "T", "N", "A", "T"},
    {"120", "I-131 THERAPY (THYROID CANCER ABLATION, 100 MCI)", 4850000, "T", "N", "A", "T"},
    {"121", "T3 (RIA)", 45000, "", "Y", "A", "R"},
    {"122", "T4 (RIA)", 45000, "", "Y", "A", "R"},
    {"123", "TSH (IRMA)", 62050, "", "Y", "A", "R"},
    {"124", "FREE T4 (RIA)", 68000, "", "Y", "A", "R"},
    {"125", "THYROGLOBULIN (RIA)", 123457, "", "Y", "A", "R"},
    {"126", "ANTI-TPO (RIA)", 98000, "", "Y", "A", "R"},
    {"127", "BRAIN PERFUSION SPECT (ECD)", 1380000, "", "Y", "I", ""},
};

// Rounds half up for the non-negative amounts used here: adding 50 before dividing by 100 turns
// 135802.7 (123457 at 110%) into 135803, while 120% of the same amount, 148148.4, stays 148148.
qint64 percentOf(qint64 centavos, int percent)
{
    return (centavos * percent + 50) / 100;
}

// One centavo is 10000 millionths, the same scale as pesos() in the header. For example, 850000
// centavos (8500.00 pesos) becomes 8500000000, equal to pesos(8500).
qint64 centavosToMoney(qint64 centavos)
{
    return centavos * 10000;
}

// Writes the single hospital record. The six values fill the six placeholders in column order, and
// OPDPassword is always stored as an empty string.
void loadHospital(SqliteFolder &folder)
{
    folder.insertRows(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbHospitalInfo (Company, Address1, Address2, Title, TinNo, "
                       "Telephone, OPDPassword) VALUES (?, ?, ?, ?, ?, ?, '')"),
        {row({"SAN RAFAEL GENERAL HOSPITAL", "MacArthur Highway, San Rafael, Tarlac City 2300", "Tarlac, Philippines",
              "DEPARTMENT OF NUCLEAR MEDICINE", "004-512-338-000", "(045) 982-0147"})});
}

void loadAddresses(SqliteFolder &folder)
{
    // Each entry is zip code, town and province, in the column order of the INSERT below.
    const char *addresses[][3] = {
        {"2300", "TARLAC CITY", "TARLAC"},
        {"2302", "GERONA", "TARLAC"},
        {"2303", "PURA", "TARLAC"},
        {"2305", "MONCADA", "TARLAC"},
        {"2306", "CAMILING", "TARLAC"},
        {"2307", "PANIQUI", "TARLAC"},
        {"2310", "VICTORIA", "TARLAC"},
        {"2315", "CAPAS", "TARLAC"},
        {"2316", "CONCEPCION", "TARLAC"},
        {"2317", "LA PAZ", "TARLAC"},
        {"2000", "SAN FERNANDO", "PAMPANGA"},
        {"2009", "ANGELES CITY", "PAMPANGA"},
        {"2010", "MABALACAT", "PAMPANGA"},
        {"2011", "MAGALANG", "PAMPANGA"},
        {"2400", "DAGUPAN CITY", "PANGASINAN"},
        {"2401", "SAN CARLOS CITY", "PANGASINAN"},
        {"2428", "URDANETA CITY", "PANGASINAN"},
        {"3100", "CABANATUAN CITY", "NUEVA ECIJA"},
        {"3120", "SAN JOSE CITY", "NUEVA ECIJA"},
        {"3000", "MALOLOS", "BULACAN"},
        {"2200", "OLONGAPO CITY", "ZAMBALES"},
        {"2100", "BALANGA CITY", "BATAAN"},
        {"2600", "BAGUIO CITY", "BENGUET"},
        {"1100", "QUEZON CITY", "METRO MANILA"},
        {"1000", "MANILA", "METRO MANILA"},
        {"1600", "PASIG CITY", "METRO MANILA"},
    };
    // Builds all rows first so the whole list goes to one insertRows call.
    QList<QVariantList> rows;
    for (const auto &a : addresses) {
        rows << row({a[0], a[1], a[2]});
    }
    folder.insertRows(QStringLiteral("INSERT INTO BUILD_FILE.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
                      rows);
}

// Creates five stations and 28 rooms with 64 beds in all. Every room's StationID is one of the
// five station codes inserted just above.
void loadStationsAndRooms(SqliteFolder &folder)
{
    folder.insertRows(QStringLiteral("INSERT INTO BUILD_FILE.tbCoStation (StationID, Station) VALUES (?, ?)"),
                      {row({"ER", "EMERGENCY ROOM"}), row({"2F", "2ND FLOOR NURSING STATION (WARDS)"}),
                       row({"3F", "3RD FLOOR NURSING STATION (PRIVATE)"}),
                       row({"4F", "4TH FLOOR NURSING STATION (SUITES)"}), row({"ICU", "INTENSIVE CARE UNIT"})});

    QList<QVariantList> rooms;
    // The rate is given in whole pesos and stored through pesos(). For example, 1200 is stored as
    // 1200000000.
    auto addRoom = [&rooms](const QString &id, const char *cls, const char *station, const char *description,
                            qint64 rate, int beds) {
        rooms << row({id, cls, station, description, pesos(rate), beds});
    };
    addRoom(QStringLiteral("ER-01"), "A", "ER", "EMERGENCY OBSERVATION", 800, 4);
    addRoom(QStringLiteral("ER-02"), "A", "ER", "EMERGENCY OBSERVATION", 800, 4);
    for (int i = 1; i <= 6; ++i) {
        // arg(i, 2, 10, '0') pads the number to two digits, so i = 3 gives "W203", and the private
        // rooms run from "P301" to "P312".
        addRoom(QStringLiteral("W2%1").arg(i, 2, 10, QLatin1Char('0')), "B", "2F", "WARD (6 BEDS)", 1200, 6);
    }
    for (int i = 1; i <= 12; ++i) {
        addRoom(QStringLiteral("P3%1").arg(i, 2, 10, QLatin1Char('0')), "C", "3F", "PRIVATE ROOM", 3500, 1);
    }
    for (int i = 1; i <= 4; ++i) {
        addRoom(QStringLiteral("S4%1").arg(i, 2, 10, QLatin1Char('0')), "D", "4F", "SUITE", 6500, 1);
    }
    // The executive suites are numbered after the four suites from the loop, which end at S404.
    addRoom(QStringLiteral("S405"), "E", "4F", "EXECUTIVE SUITE", 9500, 1);
    addRoom(QStringLiteral("S406"), "E", "4F", "EXECUTIVE SUITE", 9500, 1);
    // The ICU beds use class D, the same class as the suites.
    addRoom(QStringLiteral("ICU-1"), "D", "ICU", "INTENSIVE CARE", 7500, 1);
    addRoom(QStringLiteral("ICU-2"), "D", "ICU", "INTENSIVE CARE", 7500, 1);
    folder.insertRows(QStringLiteral("INSERT INTO BUILD_FILE.tbcoRoom (RoomID, RoomClassID, StationID, Description, "
                                     "RoomRate, Beds) VALUES (?, ?, ?, ?, ?, ?)"),
                      rooms);
}

// Doctors 1001 and 1003 appear again in loadPackages as the MD lines of packages NP001 and NP002,
// so these IDs must stay in step with those items.
void loadDoctors(SqliteFolder &folder)
{
    folder.insertRows(
        QStringLiteral("INSERT INTO BUILD_FILE.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, "
                       "DoctorType) VALUES (?, ?, ?, ?, ?, ?)"),
        {row({"1001", "VILLANUEVA", "ERNESTO", "SORIANO", "NUCLEAR MEDICINE", "R"}),
         row({"1002", "CASTILLO", "MARIA TERESA", "LIM", "NUCLEAR MEDICINE", "R"}),
         row({"1003", "AQUINO", "RAFAEL", "DIZON", "CARDIOLOGY", "K"}),
         row({"1004", "BAUTISTA", "LOURDES", "MENDOZA", "INTERNAL MEDICINE", "C"}),
         row({"1005", "DE LEON", "ANTONIO", "CRUZ", "ENDOCRINOLOGY", "C"}),
         row({"1006", "FERNANDEZ", "CECILIA", "TAN", "NEPHROLOGY", "C"}),
         row({"1007", "GONZALES", "RICARDO", "PASCUAL", "SURGERY", "C"}),
         row({"1008", "MERCADO", "ISABEL", "RAMOS", "PEDIATRICS", "C"}),
         row({"1009", "OCAMPO", "FRANCISCO", "YAP", "ONCOLOGY", "C"}),
         row({"1010", "PANGANIBAN", "ROSARIO", "SY", "OBSTETRICS AND GYNECOLOGY", "C"}),
         row({"1011", "SALVADOR", "MIGUEL", "ANG", "GASTROENTEROLOGY", "C"}),
         row({"1012", "DEL ROSARIO", "JOSEFINA", "CO", "PULMONOLOGY", "C"}),
         row({"1013", "TOLENTINO", "BENJAMIN", "GO", "CARDIOLOGY", "K"}),
         row({"1014", "O'CONNOR", "PATRICK", "REYES", "ORTHOPEDICS", "C"})});
}

void loadRevenueCentres(SqliteFolder &folder)
{
    // Only centres with SearchInventory 1 carry a stock location and an inventory code. MN and PH
    // point at location 179, and UR and CS at 224; loadStock creates both locations. The others
    // get empty QVariants for both columns. NU, MD, MN and UR are the revenue IDs that package
    // items use.
    folder.insertRows(
        QStringLiteral("INSERT INTO BUILD_FILE.tbCoRevenueCode (RevenueID, Revenue, WithItems, SearchInventory, "
                       "LocationID, InvCode) VALUES (?, ?, ?, ?, ?, ?)"),
        {row({"NU", "NUCLEAR MEDICINE", "N", 0, QVariant(), QVariant()}),
         row({"MD", "PROFESSIONAL FEE", "N", 0, QVariant(), QVariant()}),
         row({"FN", "READER'S FEE", "N", 0, QVariant(), QVariant()}),
         row({"MN", "MEDICINES AND SUPPLIES", "N", 1, "179", "PH"}),
         row({"UR", "NUCLEAR MEDICINE SUPPLIES", "N", 1, "224", "CS"}), row({"PH", "PHARMACY", "Y", 1, "179", "PH"}),
         row({"CS", "CENTRAL SUPPLY", "Y", 1, "224", "CS"}),
         row({"HS", "HOSPITAL SERVICES", "N", 0, QVariant(), QVariant()})});
    // Frequency is stored as text. HS, PRN and STAT each count as one.
    folder.insertRows(
        QStringLiteral("INSERT INTO BUILD_FILE.tbCoDosage (DosageID, Dosage, Frequency) VALUES (?, ?, ?)"),
        {row({"OD", "ONCE A DAY", "1"}), row({"BID", "TWICE A DAY", "2"}), row({"TID", "THREE TIMES A DAY", "3"}),
         row({"QID", "FOUR TIMES A DAY", "4"}), row({"HS", "AT BEDTIME", "1"}), row({"PRN", "AS NEEDED", "1"}),
         row({"STAT", "IMMEDIATELY", "1"})});
}

// Per exam, RateA, RateB and Outpatient take the base rate, RateC 110%, RateD 120%, RateE 130% and
// RateH 90%, each rounded by percentOf. For TSH at 62050 centavos this gives 68255, 74460, 80665
// and 55845.
void loadCatalogue(SqliteFolder &folder)
{
    QList<QVariantList> rows;
    for (const Exam &e : exams) {
        rows << row({e.code, e.name, centavosToMoney(e.rateA), centavosToMoney(e.rateA),
                     centavosToMoney(percentOf(e.rateA, 110)), centavosToMoney(percentOf(e.rateA, 120)),
                     centavosToMoney(percentOf(e.rateA, 130)), centavosToMoney(percentOf(e.rateA, 90)),
                     centavosToMoney(e.rateA), e.section, e.fixrate, e.status, e.formType});
    }
    // Thirteen placeholders match the thirteen values of each row. RevenueID is fixed to 'NU', and
    // common, MedicareType and Classification are fixed to 'Y', 'N' and 'A' for every exam.
    folder.insertRows(
        QStringLiteral("INSERT INTO BUILD_FILE.tbCoNucExam (NucExamID, NucExam, RateA, RateB, RateC, RateD, "
                       "RateE, RateH, Outpatient, NucSectionID, Fixrate, Status, FormType, RevenueID, common, "
                       "MedicareType, Classification) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'NU', 'Y', 'N', 'A')"),
        rows);
}

// Creates the two stock locations and the item master, and puts 500 of each item on hand at one
// location.
void loadStock(SqliteFolder &folder)
{
    folder.insertRows(QStringLiteral("INSERT INTO INVENTORY.tbInvLocation (LocationID, Location) VALUES (?, ?)"),
                      {row({"179", "PHARMACY"}), row({"224", "CENTRAL SUPPLY ROOM"})});
    struct Item
    {
        const char *id;
        const char *name;
        const char *generic;
        const char *unit;
        const char *type;
        // SellingPriceIn is this price; SellingPriceOut is 110% of it, rounded. For example, 4575
        // gives 5033 centavos.
        qint64 priceIn; // centavos
    };
    const Item items[] = {
        {"20101", "FUROSEMIDE 20MG/2ML AMPULE", "FUROSEMIDE", "AMP", "PH", 4575},
        {"20102", "ADENOSINE 6MG/2ML VIAL", "ADENOSINE", "VIAL", "PH", 185000},
        {"20103", "DIPYRIDAMOLE 5MG/ML 2ML AMPULE", "DIPYRIDAMOLE", "AMP", "PH", 62000},
        {"20104", "POTASSIUM PERCHLORATE 200MG CAPSULE", "POTASSIUM PERCHLORATE", "CAP", "PH", 3500},
        {"20105", "LUGOL'S IODINE SOLUTION 15ML", "POTASSIUM IODIDE", "BOT", "PH", 12050},
        {"20106", "METOCLOPRAMIDE 10MG/2ML AMPULE", "METOCLOPRAMIDE", "AMP", "PH", 3825},
        {"20107", "SODIUM CHLORIDE 0.9% 500ML", "SODIUM CHLORIDE", "BOT", "PH", 9800},
        {"20108", "CAPTOPRIL 25MG TABLET", "CAPTOPRIL", "TAB", "PH", 850},
        {"20109", "AMINOPHYLLINE 250MG/10ML AMPULE", "AMINOPHYLLINE", "AMP", "PH", 7500},
        {"30101", "DISPOSABLE SYRINGE 3CC", "", "PC", "CS", 1200},
        {"30102", "DISPOSABLE SYRINGE 5CC", "", "PC", "CS", 1500},
        {"30103", "IV CANNULA GAUGE 22", "", "PC", "CS", 8500},
        {"30104", "ALCOHOL SWAB", "", "PC", "CS", 250},
        {"30105", "MICROPORE TAPE 1 INCH", "", "ROLL", "CS", 6500},
        {"30106", "EXAMINATION GLOVES (PAIR)", "", "PAIR", "CS", 1800},
        {"30107", "IV TUBING SET (MACRO)", "", "SET", "CS", 9500},
        {"30108", "3-WAY STOPCOCK", "", "PC", "CS", 4200},
        {"30109", "LEAD APRON COVER (DISPOSABLE)", "", "PC", "CS", 3000},
    };
    QList<QVariantList> rows;
    QList<QVariantList> stock;
    for (const Item &i : items) {
        rows << row({i.id, i.name, i.generic, i.unit, i.type, centavosToMoney(i.priceIn),
                     centavosToMoney(percentOf(i.priceIn, 110))});
        // Only type "PH" goes to the pharmacy (179); every other type goes to central supply
        // (224). This matches the LocationID of the PH and CS revenue centres.
        stock << row({i.id, QString::fromLatin1(i.type) == QLatin1String("PH") ? "179" : "224", 500});
    }
    folder.insertRows(
        QStringLiteral("INSERT INTO INVENTORY.tbInvMaster (ItemID, ItemName, GenericName, Unit, ItemType, "
                       "SellingPriceIn, SellingPriceOut) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        rows);
    folder.insertRows(QStringLiteral("INSERT INTO INVENTORY.tbInvStock (ItemID, LocationID, OnHand) VALUES (?, ?, ?)"),
                      stock);
}

// Each package item points by RevenueID at an exam code (NU), a doctor ID (MD) or a stock item
// (MN, UR). Each header's gross amount is the sum of its items.
void loadPackages(SqliteFolder &folder)
{
    struct PackageItem
    {
        const char *package;
        const char *item;
        const char *revenue;
        const char *description;
        int quantity;
        // Stored for the whole line, not per unit. For example, two dipyridamole ampules at 62000
        // give 124000.
        qint64 amount; // centavos, for the whole quantity
        // Empty for exams and doctors; stock lines name the location that holds the item.
        const char *location;
        const char *flag;
    };
    const PackageItem items[] = {
        {"NP001", "102", "NU", "THYROID SCAN (TC-99M PERTECHNETATE)", 1, 320000, "", "1"},
        {"NP001", "104", "NU", "RADIOACTIVE IODINE UPTAKE (24 HOURS)", 1, 220000, "", "1"},
        {"NP001", "121", "NU", "T3 (RIA)", 1, 40000, "", "1"},
        {"NP001", "122", "NU", "T4 (RIA)", 1, 40000, "", "1"},
        {"NP001", "123", "NU", "TSH (IRMA)", 1, 55000, "", "1"},
        {"NP001", "1001", "MD", "VILLANUEVA, ERNESTO S. (READER)", 1, 150000, "", "1"},
        {"NP002", "110", "NU", "MYOCARDIAL PERFUSION SPECT (PHARMACOLOGIC STRESS/REST)", 1, 1700000, "", "1"},
        {"NP002", "20103", "MN", "DIPYRIDAMOLE 5MG/ML 2ML AMPULE", 2, 124000, "179", "1"},
        {"NP002", "20109", "MN", "AMINOPHYLLINE 250MG/10ML AMPULE", 1, 7500, "179", "2"},
        {"NP002", "30103", "UR", "IV CANNULA GAUGE 22", 1, 8500, "224", "1"},
        {"NP002", "1003", "MD", "AQUINO, RAFAEL D. (CARDIOLOGIST)", 1, 250000, "", "1"},
        {"NP003", "105", "NU", "RENAL SCAN (DTPA) WITH GFR", 1, 580000, "", "1"},
        {"NP003", "20101", "MN", "FUROSEMIDE 20MG/2ML AMPULE", 1, 4575, "179", "1"},
        {"NP003", "30101", "UR", "DISPOSABLE SYRINGE 3CC", 2, 2400, "224", "1"},
    };
    struct Package
    {
        const char *code;
        const char *description;
        bool active;
    };
    // NP004 has no items, so its gross amount is zero. It is the only package stored as inactive.
    const Package packages[] = {
        {"NP001", "THYROID WORK-UP PACKAGE", true},
        {"NP002", "CARDIAC STRESS PACKAGE", true},
        {"NP003", "RENAL FUNCTION PACKAGE", true},
        {"NP004", "BONE SCAN PACKAGE (DISCONTINUED)", false},
    };
    QList<QVariantList> headers;
    QList<QVariantList> admHeaders;
    for (const Package &p : packages) {
        // For NP001 the sum is 320000 + 220000 + 40000 + 40000 + 55000 + 150000 = 825000 centavos,
        // which is stored as pesos(8250).
        qint64 gross = 0;
        for (const PackageItem &i : items) {
            // qstrcmp compares the characters of the codes, so a match does not depend on whether
            // equal literals share one address.
            if (qstrcmp(i.package, p.code) == 0) {
                gross += i.amount;
            }
        }
        // The two header tables encode the same active flag differently: 1 or 0 in tbNucPackage,
        // "A" or "I" in STATION.tbAdmPackage.
        headers << row({p.code, p.description, p.active ? 1 : 0});
        admHeaders << row({p.code, p.description, centavosToMoney(gross), p.active ? "A" : "I"});
    }
    QList<QVariantList> itemRows;
    for (const PackageItem &i : items) {
        itemRows << row(
            {i.package, i.item, i.revenue, i.description, i.quantity, centavosToMoney(i.amount), i.location, i.flag});
    }
    folder.insertRows(QStringLiteral("INSERT INTO tbNucPackage (Code, Description, Status) VALUES (?, ?, ?)"), headers);
    // DeptID is fixed at 11 for every package.
    folder.insertRows(QStringLiteral("INSERT INTO STATION.tbAdmPackage (PackageID, Description, GrossAmount, DeptID, "
                                     "Status) VALUES (?, ?, ?, 11, ?)"),
                      admHeaders);
    folder.insertRows(QStringLiteral("INSERT INTO STATION.tbAdmPackageItem (PackageID, ItemID, RevenueID, Description, "
                                     "Quantity, Amount, LocationID, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      itemRows);
}

void loadEmployees(SqliteFolder &folder)
{
    // The department's staff sign in with department code 5; the build-file administrator with 00.
    // The birthday of the chief technologist is today, so the demo shows the greeting.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM-dd"));
    // The birthday keeps today's month and day in 1979. 1979 has no 29 February, so on that day 28
    // February is used to keep the date valid. As a result, this one stored value depends on the
    // day the data is loaded.
    const QString chiefBirthDate
        = QStringLiteral("1979-%1 00:00:00").arg(today == QLatin1String("02-29") ? QStringLiteral("02-28") : today);
    // The department-5 staff 1201 to 1204 and the administrator 0001 get rights rows below. The
    // three department-3 nurses get none.
    folder.insertRows(
        QStringLiteral(
            "INSERT INTO PASSWORD.tbPasswordMain (EmployeeID, Name, LastName, FirstName, MiddleName, BirthDate, "
            "DeptCode, Position, OperatorRights) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {row({"1201", "NAVARRO, PAULO C.", "NAVARRO", "PAULO", "CRUZ", chiefBirthDate, "5", "CHIEF TECHNOLOGIST", ""}),
         row({"1202", "SANTOS, MARIA L.", "SANTOS", "MARIA", "LOPEZ", "1988-07-14 00:00:00", "5",
              "NUCLEAR MEDICINE TECHNOLOGIST", ""}),
         row({"1203", "DELA CRUZ, JOSE R.", "DELA CRUZ", "JOSE", "RIVERA", "1992-11-03 00:00:00", "5", "CLERK", ""}),
         row({"1204", "GARCIA, ANA P.", "GARCIA", "ANA", "PINEDA", "1995-02-21 00:00:00", "5", "ENCODER", ""}),
         row({"0001", "ADMINISTRATOR, SYSTEM", "ADMINISTRATOR", "SYSTEM", "", "1980-01-01 00:00:00", "00",
              "BUILD FILE ADMINISTRATOR", "A"}),
         row({"3101", "REYES, CARMEN D.", "REYES", "CARMEN", "DIAZ", "1985-05-09 00:00:00", "3", "STAFF NURSE", ""}),
         row({"3102", "LIM, GRACE T.", "LIM", "GRACE", "TAN", "1990-09-30 00:00:00", "3", "STAFF NURSE", ""}),
         row({"3103", "MENDOZA, RAMON V.", "MENDOZA", "RAMON", "VALDEZ", "1987-12-12 00:00:00", "3", "HEAD NURSE",
              ""})});
    // The rights list is a pipe-separated string with a leading pipe, covering every right from 1
    // to 18.
    const QString all = QStringLiteral("|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18");
    // 1202 has every right except 7; 1203 and 1204 get smaller sets. UpdatedBy is the
    // administrator's ID for every row.
    folder.insertRows(
        QStringLiteral("INSERT INTO tbNuclearUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdateDate) "
                       "VALUES (?, ?, '0001', getdate())"),
        {row({"1201", all}), row({"1202", "|1|2|3|4|5|6|8|9|10|11|12|13|14|15|16|17|18"}),
         row({"1203", "|1|2|3|8|9|10|11|18"}), row({"1204", "|4|5|12|13|14|15|17"}), row({"0001", all})});
}

} // namespace

// Only the exam catalogue is counted. Because loadReferenceData writes all tables in one
// transaction, a catalogue row stands for the whole set.
bool hasReferenceData(SqliteFolder &folder)
{
    return folder.scalar(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE.tbCoNucExam")) > 0;
}

// Does not check for existing rows; hasReferenceData is the check callers can make first.
void loadReferenceData(SqliteFolder &folder)
{
    // Every loader above runs inside this single transaction call, in this order.
    folder.transaction([&folder] {
        loadHospital(folder);
        loadAddresses(folder);
        loadStationsAndRooms(folder);
        loadDoctors(folder);
        loadRevenueCentres(folder);
        loadCatalogue(folder);
        loadStock(folder);
        loadPackages(folder);
        loadEmployees(folder);
    });
}

} // namespace hospitaldb
