// Fixture rows of the request window tests.
#include "support/RequestCatalogue.h"

#include "support/TestDataFolder.h"

#include <QStringList>

namespace requestdata {

namespace {

// rates needs at least five entries, which become RateA to RateE in order. Every exam is filed
// under revenue centre NU.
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

// location is passed as a Value so that centres without items can get an empty Value(). WithItems
// is stored as text and SearchInventory as a bool.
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

// The one price fills both the in-patient and out-patient selling price. The item gets a single
// stock row of 50 on hand at the given location.
void addItem(TestDataFolder &data, const char *code, const char *name, const char *price, const char *location)
{
    data.insert("INVENTORY..tbInvMaster",
                {{"ItemID", code}, {"ItemName", name}, {"SellingPriceIn", price}, {"SellingPriceOut", price}});
    data.insert("INVENTORY..tbInvStock", {{"ItemID", code}, {"LocationID", location}, {"OnHand", 50}});
}

} // namespace

void addCatalogue(TestDataFolder &data)
{
    // One room for each class A to E, plus WARD9 in class X.
    for (const auto &[room, roomClass] :
         {std::pair {"ICU1", "A"}, {"301", "B"}, {"401", "C"}, {"502", "D"}, {"603", "E"}, {"WARD9", "X"}}) {
        data.insert("BUILD_FILE..tbcoRoom", {{"RoomID", room}, {"RoomClassID", roomClass}});
    }
    addRevenue(data, "NU", "NUCLEAR PROCEDURES", "N", false, Value());
    addRevenue(data, "MD", "PROFESSIONAL FEE", "N", false, Value());
    addRevenue(data, "FN", "READERS FEE", "N", false, Value());
    // UR and MN carry locations 224 and 179, the same ids as the tbInvLocation rows and the items'
    // stock rows inserted below.
    addRevenue(data, "UR", "NUCLEAR SUPPLY", "Y", true, "224");
    addRevenue(data, "MN", "MEDICINES", "Y", true, "179");
    addRevenue(data, "XM", "MISCELLANEOUS", "N", false, Value());
    addExam(data, "BS01", "BONE SCAN, WHOLE BODY", {"5000", "4500", "4000", "3500", "3000"}, "Y");
    // Unlike the other rates, TH02's class-B rate 1234.57 is not a whole number.
    addExam(data, "TH02", "THYROID SCAN WITH UPTAKE", {"1500", "1234.57", "1100", "1000", "900"}, "Y");
    // RS03 is the one exam whose rate is not fixed ("N").
    addExam(data, "RS03", "RENAL SCAN (DTPA)", {"3900", "3800", "3700", "3600", "3500"}, "N");
    // D03's middle name is inserted as an empty string.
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
}

} // namespace requestdata
