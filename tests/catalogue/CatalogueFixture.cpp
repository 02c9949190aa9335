// A data folder with a few exams and packages for the catalogue tests.
#include "CatalogueFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"

// The constructor points the program's shared connection at this fixture's data folder and sets
// the department globals that the catalogue and picker code read. gIsPackage starts false, so a
// test can tell whether the picker set it.
CatalogueTest::CatalogueTest()
{
    gConnection = std::make_shared<db::Connection>(data.connection());
    gRevenueID = QStringLiteral("NU");
    gCompany = QStringLiteral("St. Vincent General Hospital");
    gAddress1 = QStringLiteral("12 Rizal Ave.");
    gIsPackage = false;
}

CatalogueTest::~CatalogueTest()
{
    // Dropping the shared connection at teardown keeps the next test from reaching this test's
    // data folder through the global.
    gConnection.reset();
}

void CatalogueTest::addExam(const QString &code, const QString &description, const QString &rateA,
                            const QString &section, const QString &status)
{
    // All five rate columns get rateA, so a test that reads any rate back sees the same value; the
    // details test expects 620.5 five times.
    data.insert(QStringLiteral("BUILD_FILE..tbCoNucExam"),
                {{"NucExamID", code},
                 {"NucExam", description},
                 {"RevenueID", "NU"},
                 {"NucSectionID", section},
                 {"RateA", rateA},
                 {"RateB", rateA},
                 {"RateC", rateA},
                 {"RateD", rateA},
                 {"RateE", rateA},
                 {"Fixrate", "Y"},
                 {"Status", status},
                 {"common", "Y"},
                 {"FormType", ""}});
}

Value CatalogueTest::examField(const QString &code, const QString &column)
{
    // The column name is pasted into the statement text, so it must be a plain column name. Only
    // the code goes through a bound parameter.
    return data.scalar(QStringLiteral("SELECT %1 FROM BUILD_FILE..tbCoNucExam WHERE NucExamID = ?").arg(column),
                       {code});
}

void CatalogueTest::addPackageHeader(const QString &code, const QString &description, bool active)
{
    data.insert(QStringLiteral("tbNucPackage"), {{"Code", code}, {"Description", description}, {"Status", active}});
}

void CatalogueTest::addAdmPackage(const QString &code, const QString &description, const QString &gross)
{
    data.insert(
        QStringLiteral("STATION..tbAdmPackage"),
        {{"PackageID", code}, {"Description", description}, {"GrossAmount", gross}, {"DeptID", 11}, {"Status", "A"}});
}

void CatalogueTest::addAdmPackageItem(const QString &package, const QString &item, const QString &revenue,
                                      const QString &description, int quantity, const QString &amount,
                                      const QString &location, const QString &flag)
{
    data.insert(QStringLiteral("STATION..tbAdmPackageItem"),
                {{"PackageID", package},
                 {"ItemID", item},
                 {"RevenueID", revenue},
                 {"Description", description},
                 {"Quantity", quantity},
                 {"Amount", amount},
                 {"LocationID", location},
                 {"Flag", flag}});
}

QStringList CatalogueTest::takeCalls()
{
    QStringList texts;
    // The texts are read out before clear(), so each call returns the calls made since the
    // previous takeCalls, and the next call starts from an empty log.
    for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
        texts << entry.text();
    }
    db::CallLog::instance().clear();
    return texts;
}
