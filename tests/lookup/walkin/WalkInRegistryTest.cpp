// Walk-in numbering, the age, and the one-transaction registration, also from two processes at once.
#include "lookup/WalkInRegistry.h"

#include "WalkInFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/StatementFault.h"
#include "support/ChildProcesses.h"

#include <QSet>

namespace {

// Builds one complete walk-in record in which only the last name varies, so several registrations
// in one test stay apart. Age 46 matches the 1980 birth year against the fixture clock's year
// 2026.
WalkInPatient samplePatient(const QString &lastName = "DELA CRUZ")
{
    WalkInPatient patient;
    patient.lastName = lastName;
    patient.firstName = "JUAN";
    patient.middleName = "SANTOS";
    patient.birthDate = QDate(1980, 3, 15);
    patient.age = "46";
    patient.sex = "M";
    patient.civilStatusID = 2;
    patient.houseStreet = "12 COLON ST.";
    patient.barangay = "KALUBIHAN";
    patient.zipCode = "6000";
    return patient;
}

TEST(WalkInNumber, NextNumberDropsLeadingZerosAndKeepsThePrefix)
{
    // Each case gives the counter's last number, the number nextNumber should return, and its
    // digits alone. A non-blank first character is kept as the prefix. The number after the prefix
    // is read only up to the first non-digit, so W12AB gives 12 + 1 = 13.
    const struct
    {
        QString last;
        QString next;
        QString digits;
    } cases[] = {
        {"W000123", "W124", "124"}, // leading zeros dropped: the number gets shorter
        {"W", "W1", "1"}, // a letter alone
        {"W0", "W1", "1"},
        {"W999", "W1000", "1000"},
        {" 0041", "42", "42"}, // a blank first character gives no prefix
        {"WABC", "W1", "1"}, // no number counts as 0
        {"W12AB", "W13", "13"}, // the leading number only
        {"", "1", "1"},
    };
    for (const auto &c : cases) {
        const WalkInRegistry::Number next = WalkInRegistry::nextNumber(c.last);
        EXPECT_EQ(next.text(), c.next) << c.last.toStdString();
        EXPECT_EQ(next.digits(), c.digits) << c.last.toStdString();
    }
    // These digits are the largest qint64. One more cannot be held, so nextNumber throws instead
    // of wrapping.
    EXPECT_THROW(WalkInRegistry::nextNumber("W9223372036854775807"), std::runtime_error);
}

TEST(WalkInAge, CountsCalendarYearsOnly)
{
    // CalcAge subtracts the birth year from this date's year and ignores month and day. Against
    // 1/1/2027, a birth on 12/31/2026 gives 2027 - 2026 = 1. Text that does not parse gives 0.
    const QDate newYear(2027, 1, 1);
    const struct
    {
        QString birthDate;
        qint16 age;
    } cases[] = {
        {"12/31/2026", 1}, // born yesterday, last year
        {"01/01/2027", 0},  {"12/31/2027", 0}, // later this year: still this year
        {"06/15/2028", -1}, // a later year gives a negative age
        {"02/29/2000", 27}, {"3/15/1980", 47}, // the short date as the picker writes it
        {"1980-03-15", 47}, {"", 0},           {"not a date", 0}, {"13/45/2000", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WalkInRegistry::CalcAge(c.birthDate, newYear), c.age) << c.birthDate.toStdString();
    }
}

class WalkInRegistryTest : public WalkInTest
{
};

TEST_F(WalkInRegistryTest, RegistrationDrawsTheNextNumberAndAdvancesTheCounter)
{
    // The counter's W000041 yields W42 with the zeros dropped, so the counter is stored as W42|42.
    // The takeCalls drops the setup's calls, so only the registration's single procedure call is
    // compared. Its first argument '0' asks for an add.
    setCounter("W000041", "41");
    takeCalls();
    WalkInRegistry registry(data.connection());
    EXPECT_EQ(registry.registerPatient(samplePatient()), "W42");

    EXPECT_EQ(counter(), "W42|42");
    EXPECT_EQ(takeCalls(),
              QStringList {"spNuclearaddcashpatient '0','W42','DELA CRUZ','JUAN','SANTOS','12 COLON ST.',"
                           "'KALUBIHAN','6000','M','3/15/1980','2','46'"});
    // The registration date comes from the fixed clock, and the user field is empty.
    EXPECT_EQ(patientRow("W42"),
              "DELA CRUZ|JUAN|SANTOS|3/15/1980|46|M|2|12 COLON ST.|KALUBIHAN|6000|12/5/2026 2:07:09 PM|");

    // A second registration continues from the counter just written.
    EXPECT_EQ(registry.registerPatient(samplePatient("REYES")), "W43");
    EXPECT_EQ(counter(), "W43|43");
}

TEST_F(WalkInRegistryTest, ANumberAlreadyTakenIsSkippedNeverOverwritten)
{
    // From counter W5, both W6 and w7 are passed over, and the lower-case w7 blocks W7 as well.
    // The rows are compared before and after to show that the existing patients are untouched and
    // only one row is added.
    setCounter("W5", "5");
    addCashPatient("W6", "SANTOS", "MARIA");
    addCashPatient("w7", "REYES", "ANA");
    const QString before = patientRow("W6") + patientRow("W7");

    WalkInRegistry registry(data.connection());
    EXPECT_EQ(registry.registerPatient(samplePatient()), "W8");
    EXPECT_EQ(counter(), "W8|8");
    EXPECT_EQ(patientRow("W6") + patientRow("W7"), before);
    EXPECT_EQ(data.count("PATIENT_DATA..tbCashPatient"), 3);
}

TEST_F(WalkInRegistryTest, AFailureAtAnyStepLeavesNoPatientAndNoAdvancedCounter)
{
    setCounter("W41", "41");
    addCashPatient("W42", "SANTOS", "MARIA");
    const QString before = data.contents();
    WalkInRegistry registry(data.connection());
    int failedSteps = 0;
    // Fails the first, second, third statement and so on of a registration in turn. Each failure
    // must surface as the injected DbError, roll back so the folder matches its earlier contents,
    // and leave no transaction open. The loop stops at the first step the registration outlives,
    // which yields W43 because W42 is taken.
    for (int step = 1; step <= 10; ++step) {
        db::failNthStatement(step);
        try {
            EXPECT_EQ(registry.registerPatient(samplePatient()), "W43");
            break;
        } catch (const db::DbError &error) {
            EXPECT_EQ(error.number(), db::DbError::InjectedFault) << step;
            EXPECT_EQ(data.contents(), before) << "failure at statement " << step;
            EXPECT_FALSE(data.connection().inTransaction()) << step;
            ++failedSteps;
        }
    }
    // Cleared so that the counter read below runs normally.
    db::clearStatementFault();
    // The counter read, the taken-number checks, the counter update and the patient row all failed once.
    EXPECT_GE(failedSteps, 5);
    EXPECT_EQ(counter(), "W43|43");
}

TEST_F(WalkInRegistryTest, TheProcedureAddsWithFlagZeroAndUpdatesWithFlagOne)
{
    addCashPatient("W9", "SANTOS", "MARIA");
    const QString stored = patientRow("W9");
    WalkInPatient patient = samplePatient("GARCIA");
    // Flag 0 on a number already on file is refused and the row stays as it was. Flag 1 then
    // overwrites the names and address but keeps the stored registration date and user.
    EXPECT_THROW(
        data.connection().call("spNuclearaddcashpatient", WalkInRegistry::addCashPatientValues("0", "W9", patient)),
        db::DbError);
    EXPECT_EQ(patientRow("W9"), stored);

    data.connection().call("spNuclearaddcashpatient", WalkInRegistry::addCashPatientValues("1", "W9", patient));
    EXPECT_EQ(patientRow("W9"),
              "GARCIA|JUAN|SANTOS|3/15/1980|46|M|2|12 COLON ST.|KALUBIHAN|6000|1/2/2026 9:00:00 AM|E100");
}

// Registrations per child process. The parent expects twice this many distinct numbers.
constexpr int Registrations = 25;

// One workstation's part, run in a child process by the test below.
TEST(WalkInWorkstation, DISABLED_registersPatients)
{
    // The DISABLED_ prefix keeps this out of a normal run. The parent starts it by name and hands
    // over the data folder through ChildProcesses, so an empty folder means it was started on its
    // own.
    const QString folder = ChildProcesses::dataFolder();
    ASSERT_FALSE(folder.isEmpty());
    db::Connection connection(folder);
    WalkInRegistry registry(connection);
    QStringList numbers;
    for (int i = 0; i < Registrations; ++i) {
        numbers << registry.registerPatient(samplePatient(QStringLiteral("PATIENT %1").arg(i)));
    }
    ASSERT_TRUE(ChildProcesses::writeResults(numbers));
}

TEST_F(WalkInRegistryTest, TwoProcessesRegisteringAtOnceGetDifferentNumbers)
{
    // Two child processes register at once on one data folder. The collected numbers must be 50
    // distinct values covering W1 through W50, and the counter must end at W50. So no draw was
    // lost or repeated between the processes.
    QSet<QString> given;
    for (const ChildProcesses::Child &workstation :
         ChildProcesses::run(QStringLiteral("WalkInWorkstation.DISABLED_registersPatients"), data.path(), 2)) {
        ASSERT_TRUE(workstation.succeeded());
        EXPECT_EQ(workstation.results.size(), Registrations);
        for (const QString &number : workstation.results) {
            given.insert(number);
        }
    }
    EXPECT_EQ(given.size(), 2 * Registrations);
    EXPECT_EQ(data.count("PATIENT_DATA..tbCashPatient"), 2 * Registrations);
    EXPECT_EQ(counter(), QStringLiteral("W%1|%1").arg(2 * Registrations));
    for (int n = 1; n <= 2 * Registrations; ++n) {
        EXPECT_TRUE(given.contains(QStringLiteral("W%1").arg(n))) << n;
    }
}

} // namespace
