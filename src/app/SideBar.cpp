// The group pane's table of groups and items, and the stacking of its buttons.
#include "app/SideBar.h"

// The table is a function-local static, built once on first use and returned by reference, so the
// pointers that group() and item() hand out stay valid for the program's life.
const QList<SideBarGroup> &SideBar::groups()
{
    // Each entry is caption (with & marking the access key), icon base and items; each item is
    // action, label, tool tip and rights id. Two groups fill all MaxItems slots, and the order
    // must match GroupCount and the header's index list.
    static const QList<SideBarGroup> table {
        {QStringLiteral("&Data Entry"),
         1,
         {{SideBarAction::Assessment, QStringLiteral("Assessment"), QStringLiteral("Out-Patient Request Entry (CASH)"),
           QStringLiteral("1")},
          {SideBarAction::ChargeEntry, QStringLiteral("Charge Entry"),
           QStringLiteral("Out-Patient Request Entry (CHARGE)"), QStringLiteral("2")},
          {SideBarAction::InPatientRequest, QStringLiteral("In-Patient Request Entry"),
           QStringLiteral("In-Patient Request Entry"), QStringLiteral("3")},
          {SideBarAction::CsrRequest, QStringLiteral("CSR Request"), QStringLiteral("CSR Request"),
           QStringLiteral("18")},
          {SideBarAction::PharmacyRequest, QStringLiteral("Pharmacy Request"), QStringLiteral("Pharmacy Request"),
           QStringLiteral("18")}}},
        {QStringLiteral("&Results"),
         10,
         {{SideBarAction::ResultEntry, QStringLiteral("Result Entry"), QStringLiteral("Result Entry"),
           QStringLiteral("4")},
          {SideBarAction::ResultInquiry, QStringLiteral("Result Inquiry"), QStringLiteral("Result Inquiry"),
           QStringLiteral("5")},
          {SideBarAction::ResultCancellation, QStringLiteral("Result Cancellation"),
           QStringLiteral("Result Cancellation"), QStringLiteral("6")}}},
        {QStringLiteral("&File Maintenance"),
         20,
         {{SideBarAction::RequestCancellation, QStringLiteral("Request Cancellation"),
           QStringLiteral("Request Cancellation"), QStringLiteral("7")},
          {SideBarAction::ReprintChargeSlip, QStringLiteral("Re-Print Chargeslip"),
           QStringLiteral("Re-Print Chargeslip"), QStringLiteral("8")},
          {SideBarAction::AssessmentStatus, QStringLiteral("Assessment Status"), QStringLiteral("Assessment Status"),
           QStringLiteral("9")},
          {SideBarAction::PatientLedger, QStringLiteral("Patient's Ledger"), QStringLiteral("Patient's Ledger"),
           QStringLiteral("10")},
          {SideBarAction::WalkInMasterFile, QStringLiteral("Walk-In Master File"),
           QStringLiteral("Walk-In Master File"), QStringLiteral("11")},
          {SideBarAction::BuildFile, QStringLiteral("Build File"), QStringLiteral("Add/Edit Nuclear Procedures"),
           QString()}}},
        {QStringLiteral("R&eports"),
         30,
         {{SideBarAction::TransactionReport, QStringLiteral("Transaction Report"),
           QStringLiteral("Nuclear Transaction Report"), QStringLiteral("12")},
          {SideBarAction::MonthlyReport, QStringLiteral("Monthly Report"), QStringLiteral("Monthly Report"),
           QStringLiteral("13")},
          {SideBarAction::StatisticalReport, QStringLiteral("Statistical Report"), QStringLiteral("Statistical Report"),
           QStringLiteral("14")},
          {SideBarAction::DailyIncomeReport, QStringLiteral("Daily Income Report"),
           QStringLiteral("Daily Income Report"), QStringLiteral("15")},
          {SideBarAction::CancelledProcedures, QStringLiteral("Cancelled Procedures"),
           QStringLiteral("Cancelled Procedures Report"), QStringLiteral("16")},
          {SideBarAction::NuclearExams, QStringLiteral("Nuclear Exams"), QStringLiteral("List of Nuclear Procedures"),
           QStringLiteral("17")}}},
        {QStringLiteral("&Quit Application"),
         40,
         {{SideBarAction::QuitApplication, QStringLiteral("Quit Application"), QStringLiteral("Exit Application"),
           QString()},
          {SideBarAction::LogOff, QStringLiteral("LogOff"), QStringLiteral("Change Active User"), QString()},
          {SideBarAction::UserSettings, QStringLiteral("User Settings"), QStringLiteral("User Rights"), QString()}}},
    };
    return table;
}

const SideBarGroup *SideBar::group(int index)
{
    // Any index outside the table, negative ones included, gives null instead of reading past the
    // list.
    return index >= 0 && index < groups().size() ? &groups()[index] : nullptr;
}

const SideBarItem *SideBar::item(int groupIndex, int index)
{
    const SideBarGroup *found = group(groupIndex);
    // There is null both for a missing group and for an index past that group's items; for
    // example, item(0, 5) is null because Data Entry has items 0 to 4.
    return found && index >= 0 && index < found->items.size() ? &found->items[index] : nullptr;
}

QList<int> SideBar::groupButtonTops(int selected, int buttonHeight, int paneHeight)
{
    QList<int> tops(GroupCount, 0);
    // For example, with selected 1, height 330 and pane 6000, buttons 0 and 1 get 0 and 330. Then
    // y starts at 6000 - 60 - 330 = 5610, and buttons 4, 3 and 2 get 5610, 5280 and 4950. A
    // negative selection stacks all five from the bottom; a selection of 4 or more hangs all five
    // from the top.
    for (int j = 0; j <= selected && j < GroupCount; ++j) {
        tops[j] = j * buttonHeight;
    }
    int y = paneHeight - BottomMargin - buttonHeight;
    for (int j = GroupCount - 1; j > selected; --j) {
        tops[j] = y;
        y -= buttonHeight;
    }
    return tops;
}

int SideBar::itemTop(int selectedButtonTop, int index)
{
    // For example, with the selected button's top at 330 and index 2, the top is 330 + 600 + 2 *
    // 900 = 2730.
    return selectedButtonTop + 600 + index * ItemPitch;
}
