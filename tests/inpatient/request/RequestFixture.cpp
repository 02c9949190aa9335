// Fixture data and component set-up for the request window tests.
#include "RequestFixture.h"

#include "core/Globals.h"
#include "inpatient/frmRequest.h"
#include "lookup/clsRevenueCode.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/KeyFilter.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsPersonLookup.h"

#include <QApplication>
#include <QTest>

const QString RequestTest::AdmissionB = QStringLiteral("260001");
const QString RequestTest::AdmissionC = QStringLiteral("260002");

namespace {

void addExam(TestDataFolder &data, const char *code, const char *name, const QStringList &rates, const char *fixrate)
{
    data.insert("BUILD_FILE..tbCoNucExam",
                {{"NucExamID", code},
                 {"NucExam", name},
                 {"RevenueID", "NU"},
                 {"RateA", rates[0]},
                 {"RateB", rates[1]},
                 {"RateC", rates[2]},
                 {"RateD", rates[3]},
                 {"RateE", rates[4]},
                 {"Fixrate", fixrate}});
}

void addRevenue(TestDataFolder &data, const char *id, const char *name, const char *withItems, bool inventory,
                const Value &location)
{
    data.insert("BUILD_FILE..tbCoRevenueCode",
                {{"RevenueID", id},
                 {"Revenue", name},
                 {"WithItems", withItems},
                 {"SearchInventory", inventory},
                 {"LocationID", location}});
}

void addItem(TestDataFolder &data, const char *code, const char *name, const char *price, const char *location)
{
    data.insert("INVENTORY..tbInvMaster",
                {{"ItemID", code}, {"ItemName", name}, {"SellingPriceIn", price}, {"SellingPriceOut", price}});
    data.insert("INVENTORY..tbInvStock", {{"ItemID", code}, {"LocationID", location}, {"OnHand", 50}});
}

void addPatient(TestDataFolder &data, const char *idNum, const char *hospNum, const char *last, const char *first,
                const char *room, const char *account, const char *company)
{
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", hospNum},
                 {"LastName", last},
                 {"FirstName", first},
                 {"MiddleName", "MANALO"},
                 {"Sex", "F"},
                 {"BirthDate", "1980-03-15"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", idNum},
                 {"HospNum", hospNum},
                 {"AdmDate", "2026-12-01 08:30:00"},
                 {"RoomID", room},
                 {"DoctorID1", "D01"},
                 {"AccountNum", account},
                 {"Company", company},
                 {"Age", "46"},
                 {"Weight", "58 kg"},
                 {"Height", "160 cm"}});
}

} // namespace

RequestTest::RequestTest()
{
    for (const auto &[room, roomClass] :
         {std::pair {"ICU1", "A"}, {"301", "B"}, {"401", "C"}, {"502", "D"}, {"603", "E"}, {"WARD9", "X"}}) {
        data.insert("BUILD_FILE..tbcoRoom", {{"RoomID", room}, {"RoomClassID", roomClass}});
    }
    addRevenue(data, "NU", "NUCLEAR PROCEDURES", "N", false, Value());
    addRevenue(data, "MD", "PROFESSIONAL FEE", "N", false, Value());
    addRevenue(data, "FN", "READERS FEE", "N", false, Value());
    addRevenue(data, "UR", "NUCLEAR SUPPLY", "Y", true, "224");
    addRevenue(data, "MN", "MEDICINES", "Y", true, "179");
    addRevenue(data, "XM", "MISCELLANEOUS", "N", false, Value());
    addExam(data, "BS01", "BONE SCAN, WHOLE BODY", {"5000", "4500", "4000", "3500", "3000"}, "Y");
    addExam(data, "TH02", "THYROID SCAN WITH UPTAKE", {"1500", "1234.57", "1100", "1000", "900"}, "Y");
    addExam(data, "RS03", "RENAL SCAN (DTPA)", {"3900", "3800", "3700", "3600", "3500"}, "N");
    for (const auto &[code, last, first, middle] : {std::tuple {"D01", "SANTOS", "ANA", "LIM"},
                                                    {"D02", "REYES", "JOSE", "CRUZ"},
                                                    {"D03", "REYNA", "MARIA", ""}}) {
        data.insert("BUILD_FILE..tbCoDoctor",
                    {{"DoctorID", code}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle}});
    }
    data.insert("INVENTORY..tbInvLocation", {{"LocationID", "179"}, {"Location", "PHARMACY"}});
    data.insert("INVENTORY..tbInvLocation", {{"LocationID", "224"}, {"Location", "CENTRAL SUPPLY"}});
    addItem(data, "100234", "TECHNETIUM-99M KIT", "850", "224");
    addItem(data, "200111", "PARACETAMOL 500MG TAB", "12.50", "179");
    addPatient(data, "260001", "H0001", "DELA PAZ", "ROSA", "301", " - ", "");
    addPatient(data, "260002", "H0002", "GARCIA", "LUIS", "401", "ACC-77", "ABOITIZ HEALTH");

    gConnection = std::make_shared<db::Connection>(data.connection());
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    gCatalogLookup = std::make_shared<Corvane_Catalog::clsCatalogLookup>();
    gCatalogLookup->setConnection(gConnection);
    gCatalogLookup->setCompanyName(gCompany);
    gMedList = std::make_shared<Corvane_Meds::clsMedList>();
    EXPECT_TRUE(gMedList->InitConnection(gConnection));
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    EXPECT_TRUE(gMedItem->InitConnect(gConnection));
    gPersonLookup = std::make_shared<Corvane_Lookup::clsPersonLookup>();
    QString reason;
    EXPECT_TRUE(gPersonLookup->InitConnection(data.connectionString(), reason)) << reason.toStdString();
    gKeyFilter = std::make_shared<Corvane_Keys::KeyFilter>();
    gIsPackage = false;
}

RequestTest::~RequestTest()
{
    gKeyFilter.reset();
    gPersonLookup.reset();
    gMedItem.reset();
    gMedList.reset();
    gCatalogLookup.reset();
    gConnection.reset();
}

frmRequest &RequestTest::loadRegular(const QString &admission)
{
    frmRequest &form = ui::DefaultInstance<frmRequest>();
    form.PatIdNum = admission;
    form.CashBasis = false;
    form.PatientType = QStringLiteral("I");
    form.NurseCommnunication = false;
    form.load();
    return form;
}

LineLookup RequestTest::lookup()
{
    return LineLookup({&gRevenueCode(), gCatalogLookup, gMedList, gMedItem});
}

void RequestTest::type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClicks(focus, text);
}

void RequestTest::press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key);
}

void RequestTest::pickFromCatalogList(const QString &search)
{
    ui.onModal<Corvane_Catalog::frmCatalogList>([search](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_EQ(QApplication::focusWidget(), list.txtSearch.get());
        type(search);
        press(Qt::Key_Return);
    });
}

void RequestTest::pickFromItemPicker(const QString &search)
{
    ui.onModal<Corvane_Catalog::frmCatalogList>([search](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_EQ(QApplication::focusWidget(), list.txtSearch.get());
        EXPECT_EQ(list.txtSearch->text(), search);
        press(Qt::Key_Return);
    });
}
