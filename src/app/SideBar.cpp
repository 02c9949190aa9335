// The group pane's table of groups and items, and the stacking of its buttons.
#include "app/SideBar.h"

const QList<SideBarGroup> &SideBar::groups()
{
    static const QList<SideBarGroup> table {
        {QStringLiteral("&Data Entry"),
         1,
         {{QStringLiteral("Assessment"), QStringLiteral("Out-Patient Request Entry (CASH)"), QStringLiteral("1")},
          {QStringLiteral("Charge Entry"), QStringLiteral("Out-Patient Request Entry (CHARGE)"), QStringLiteral("2")},
          {QStringLiteral("In-Patient Request Entry"), QStringLiteral("In-Patient Request Entry"), QStringLiteral("3")},
          {QStringLiteral("CSR Request"), QStringLiteral("CSR Request"), QStringLiteral("18")},
          {QStringLiteral("Pharmacy Request"), QStringLiteral("Pharmacy Request"), QStringLiteral("18")}}},
        {QStringLiteral("&Results"),
         10,
         {{QStringLiteral("Result Entry"), QStringLiteral("Result Entry"), QStringLiteral("4")},
          {QStringLiteral("Result Inquiry"), QStringLiteral("Result Inquiry"), QStringLiteral("5")},
          {QStringLiteral("Result Cancellation"), QStringLiteral("Result Cancellation"), QStringLiteral("6")}}},
        {QStringLiteral("&File Maintenance"),
         20,
         {{QStringLiteral("Request Cancellation"), QStringLiteral("Request Cancellation"), QStringLiteral("7")},
          {QStringLiteral("Re-Print Chargeslip"), QStringLiteral("Re-Print Chargeslip"), QStringLiteral("8")},
          {QStringLiteral("Assessment Status"), QStringLiteral("Assessment Status"), QStringLiteral("9")},
          {QStringLiteral("Patient's Ledger"), QStringLiteral("Patient's Ledger"), QStringLiteral("10")},
          {QStringLiteral("Walk-In Master File"), QStringLiteral("Walk-In Master File"), QStringLiteral("11")},
          {QStringLiteral("Build File"), QStringLiteral("Add/Edit Nuclear Procedures"), QString()}}},
        {QStringLiteral("R&eports"),
         30,
         {{QStringLiteral("Transaction Report"), QStringLiteral("Nuclear Transaction Report"), QStringLiteral("12")},
          {QStringLiteral("Monthly Report"), QStringLiteral("Monthly Report"), QStringLiteral("13")},
          {QStringLiteral("Statistical Report"), QStringLiteral("Statistical Report"), QStringLiteral("14")},
          {QStringLiteral("Daily Income Report"), QStringLiteral("Daily Income Report"), QStringLiteral("15")},
          {QStringLiteral("Cancelled Procedures"), QStringLiteral("Cancelled Procedures Report"), QStringLiteral("16")},
          {QStringLiteral("Nuclear Exams"), QStringLiteral("List of Nuclear Procedures"), QStringLiteral("17")}}},
        {QStringLiteral("&Quit Application"),
         40,
         {{QStringLiteral("Quit Application"), QStringLiteral("Exit Application"), QString()},
          {QStringLiteral("LogOff"), QStringLiteral("Change Active User"), QString()},
          {QStringLiteral("User Settings"), QStringLiteral("User Rights"), QString()}}},
    };
    return table;
}

const SideBarGroup *SideBar::group(int index)
{
    return index >= 0 && index < groups().size() ? &groups()[index] : nullptr;
}

const SideBarItem *SideBar::item(int groupIndex, int index)
{
    const SideBarGroup *found = group(groupIndex);
    return found && index >= 0 && index < found->items.size() ? &found->items[index] : nullptr;
}

QList<int> SideBar::groupButtonTops(int selected, int buttonHeight, int paneHeight)
{
    QList<int> tops(GroupCount, 0);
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
    return selectedButtonTop + 600 + index * ItemPitch;
}
