// The catalog lookup component: exact codes, single and several matches, its pick list, each kind's record.
#include "platform/suite/CatalogLookup.h"

#include "platform/db/CallLog.h"
#include "platform/suite/CatalogList.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QTest>
#include <gtest/gtest.h>

using Corvane_Catalog::clsCatalogLookup;
using Corvane_Catalog::frmCatalogList;

namespace {

// The fixture holds five exams, two doctors, one dosage and one zip code. Exam 160 has status I,
// and 701 is under revenue RA while the others are under NU. The call log is cleared last, so each
// test sees only its own database calls.
class CatalogLookupTest : public ::testing::Test
{
protected:
    CatalogLookupTest()
    {
        addExam("101", "BONE SCAN", "NU", "A", "2500.50", "N");
        addExam("102", "BONE SCAN, THREE PHASE", "NU", "A", "3100", "Y");
        addExam("150", "THYROID UPTAKE", "NU", "A", "900", "Y");
        addExam("160", "THYROID SCAN (OLD)", "NU", "I", "800", "Y");
        addExam("701", "BONE DENSITOMETRY", "RA", "A", "1800", "Y");
        data.insert("BUILD_FILE..tbCoDoctor",
                    {{"DoctorID", "D010"}, {"LastName", "SANTOS"}, {"FirstName", "ANA"}, {"MiddleName", "LIM"}});
        data.insert("BUILD_FILE..tbCoDoctor", {{"DoctorID", "D020"}, {"LastName", "SANCHEZ"}, {"FirstName", "JOSE"}});
        data.insert("BUILD_FILE..tbCoDosage", {{"DosageID", "BID"}, {"Dosage", "TWICE A DAY"}, {"Frequency", "2"}});
        data.insert("BUILD_FILE..tbCoAddress", {{"ZipCode", "6000"}, {"Town", "CEBU CITY"}, {"Province", "CEBU"}});
        lookup.setMTS_Server(QString());
        lookup.Initialize_Classes();
        lookup.setCompanyName("St. Vincent General Hospital");
        lookup.setSearchMode(true);
        lookup.setConnection(std::make_shared<db::Connection>(data.connection()));
        db::CallLog::instance().clear();
    }

    // Only the code, name, revenue, status, RateA and Fixrate vary; the other rates are fixed at 2
    // to 7, so each record field can be told apart.
    void addExam(const QString &code, const QString &name, const QString &revenueID, const QString &status,
                 const QString &rate, const QString &fixrate)
    {
        data.insert("BUILD_FILE..tbCoNucExam",
                    {{"NucExamID", code},
                     {"NucExam", name},
                     {"RevenueID", revenueID},
                     {"Status", status},
                     {"RateA", rate},
                     {"RateB", "2"},
                     {"RateC", "3"},
                     {"RateD", "4"},
                     {"RateE", "5"},
                     {"RateH", "6"},
                     {"Outpatient", "7"},
                     {"Fixrate", fixrate}});
    }

    // Collects column 1 of each grid row, starting at row 1 and skipping row 0.
    static QStringList listed(frmCatalogList &list)
    {
        QStringList codes;
        for (int row = 1; row < list.grdList->Rows(); ++row) {
            codes << list.grdList->TextMatrix(row, 1);
        }
        return codes;
    }

    TestDataFolder data;
    ScriptedUi ui;
    clsCatalogLookup lookup;
};

TEST_F(CatalogLookupTest, AnExactCodeOrTheOnlyMatchIsTakenWithoutTheList)
{
    // An exact code takes the record without showing a list; RateA "2500.50" reads back as
    // "2500.5".
    ASSERT_TRUE(lookup.SearchListing("101", clsCatalogLookup::KindNuclearExam));
    const Corvane_Catalog::clsNuclearExamRecord &exam = lookup.NuclearExamRecord();
    EXPECT_EQ(exam.ResultCode, "101");
    EXPECT_EQ(exam.NuclearExam, "BONE SCAN");
    EXPECT_EQ(exam.RateA.plainText(), "2500.5");
    EXPECT_EQ(exam.RateE.plainText(), "5");
    EXPECT_EQ(exam.RateH.plainText(), "6");
    EXPECT_EQ(exam.Outpatient.plainText(), "7");
    EXPECT_EQ(exam.Fixrate, "N");
    EXPECT_FALSE(lookup.Cancelled());

    // "thyroid" matches both 150 and 160, but 160 is inactive, so 150 is the only match and is
    // taken without the list.
    ASSERT_TRUE(lookup.SearchListing("thyroid", clsCatalogLookup::KindNuclearExam)) << "one active match by name";
    EXPECT_EQ(lookup.NuclearExamRecord().ResultCode, "150");
    EXPECT_TRUE(ui.modalsShown().isEmpty());

    // Every call made since the fixture cleared the log must carry the component's origin.
    const QList<db::CallLogEntry> calls = db::CallLog::instance().calls();
    ASSERT_FALSE(calls.isEmpty());
    for (const db::CallLogEntry &call : calls) {
        EXPECT_EQ(call.origin, db::Origin::Component) << "the component's calls are tagged as its own";
    }
}

TEST_F(CatalogLookupTest, ExamSearchesKeepToTheSectionAndToActiveExams)
{
    // Exam 701 is under another revenue and 160 is inactive, so neither is found; a miss is not a
    // cancel.
    EXPECT_FALSE(lookup.SearchListing("701", clsCatalogLookup::KindNuclearExam)) << "another department's exam";
    EXPECT_FALSE(lookup.SearchListing("160", clsCatalogLookup::KindNuclearExam)) << "an inactive exam";
    EXPECT_FALSE(lookup.Cancelled());
    // With RA set, "BONE" yields 701 alone, with no list, though 101 and 102 also contain the
    // word, so the search keeps to that section.
    lookup.setOtherSectionID("RA");
    ASSERT_TRUE(lookup.SearchListing("BONE", clsCatalogLookup::KindNuclearExam));
    EXPECT_EQ(lookup.NuclearExamRecord().ResultCode, "701");
    EXPECT_TRUE(ui.modalsShown().isEmpty());
}

TEST_F(CatalogLookupTest, SeveralMatchesOpenTheListWhichSearchesAgainAsTheUserTypes)
{
    // The typed text is added to the search "BONE" and shows upper-cased. "BONE SCAN," matches
    // only 102, and Return takes that single row.
    ui.onModal<frmCatalogList>([](frmCatalogList &list) {
        EXPECT_EQ(list.windowTitle(), "Nuclear Medicine Exams");
        EXPECT_EQ(list.lblHospital->text(), "St. Vincent General Hospital");
        EXPECT_EQ(list.txtSearch->text(), "BONE");
        EXPECT_EQ(listed(list), (QStringList {"101", "102"}));
        QTest::keyClicks(list.txtSearch.get(), " scan,");
        EXPECT_EQ(list.txtSearch->text(), "BONE SCAN,");
        EXPECT_EQ(listed(list), QStringList {"102"});
        QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
    });
    ASSERT_TRUE(lookup.SearchListing("BONE", clsCatalogLookup::KindNuclearExam));
    EXPECT_EQ(lookup.NuclearExamRecord().ResultCode, "102");
    EXPECT_EQ(lookup.NuclearExamRecord().RateA.plainText(), "3100");
}

TEST_F(CatalogLookupTest, ClosingTheListIsACancelAndKeepsTheRecord)
{
    // A first search by exact code gives the lookup a doctor record to keep.
    ASSERT_TRUE(lookup.SearchListing("D010", clsCatalogLookup::KindDoctor));
    const QStringList cases {"cancel", "esc", "close box"};
    for (const QString &how : cases) {
        ui.onModal<frmCatalogList>([how](frmCatalogList &list) {
            // The doctors are sorted by last name, so SANCHEZ comes before SANTOS.
            EXPECT_EQ(listed(list), (QStringList {"D020", "D010"})) << "by last name";
            if (how == "cancel") {
                list.cmdCancel->click();
            } else if (how == "esc") {
                QTest::keyClick(list.grdList.get(), Qt::Key_Escape);
            } else {
                list.close();
            }
        });
        // Each way of closing the list returns false and sets Cancelled, and the record from the
        // earlier search stays.
        EXPECT_FALSE(lookup.SearchListing("SAN", clsCatalogLookup::KindDoctor)) << how.toStdString();
        EXPECT_TRUE(lookup.Cancelled()) << how.toStdString();
        EXPECT_EQ(lookup.DoctorRecord().ResultCode, "D010") << how.toStdString();
    }
    // With no match, no list opens and Cancelled is cleared.
    EXPECT_FALSE(lookup.SearchListing("NOBODY", clsCatalogLookup::KindDoctor)) << "no match: no list";
    EXPECT_FALSE(lookup.Cancelled());
    // One list was shown for each of the three ways of closing it.
    EXPECT_EQ(ui.modalsShown().size(), 3);
}

TEST_F(CatalogLookupTest, AnEmptyTextListsEverythingAndEachKindFillsItsRecord)
{
    ui.onModal<frmCatalogList>([](frmCatalogList &list) {
        EXPECT_EQ(list.windowTitle(), "Doctors");
        EXPECT_EQ(listed(list), (QStringList {"D020", "D010"}));
        // Row 2 is the second doctor listed, D010, since the listed codes start at row 1.
        list.grdList->setRow(2);
        list.cmdSelect->click();
    });
    ASSERT_TRUE(lookup.SearchListing("", clsCatalogLookup::KindDoctor));
    const Corvane_Catalog::clsDoctorRecord &doctor = lookup.DoctorRecord();
    EXPECT_EQ(QStringList({doctor.ResultCode, doctor.LastName, doctor.FirstName, doctor.MiddleName}),
              (QStringList {"D010", "SANTOS", "ANA", "LIM"}));

    ASSERT_TRUE(lookup.SearchListing("bid", clsCatalogLookup::KindDosage));
    EXPECT_EQ(lookup.DosageRecord().ResultCode, "BID");
    EXPECT_EQ(lookup.DosageRecord().Frequency, "2");

    ASSERT_TRUE(lookup.SearchListing("cebu", clsCatalogLookup::KindZipCode));
    EXPECT_EQ(lookup.AddressRecord().ResultCode, "6000");
    EXPECT_EQ(lookup.AddressRecord().Town + ", " + lookup.AddressRecord().Province, "CEBU CITY, CEBU");

    // Kind 5 is not one of the kinds searched here, and finds nothing.
    EXPECT_FALSE(lookup.SearchListing("6000", 5)) << "an unknown kind finds nothing";
    EXPECT_EQ(lookup.DoctorRecord().ResultCode, "D010") << "each kind keeps its own record";

    // Initialize_Classes empties the records kept from earlier searches.
    lookup.Initialize_Classes();
    EXPECT_EQ(lookup.DoctorRecord().ResultCode, "");
}

TEST_F(CatalogLookupTest, AnEmptyListLeavesSelectDisabled)
{
    ui.onModal<frmCatalogList>([](frmCatalogList &list) {
        // "Q" matches no dosage. The grid still reports two rows, but Select is disabled, and
        // Return leaves the list open.
        QTest::keyClicks(list.txtSearch.get(), "Q");
        EXPECT_EQ(list.grdList->Rows(), 2);
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
        EXPECT_TRUE(list.isVisible());
        list.cmdCancel->click();
    });
    EXPECT_FALSE(lookup.SearchListing("", clsCatalogLookup::KindDosage));
    EXPECT_TRUE(lookup.Cancelled());
}

} // namespace
