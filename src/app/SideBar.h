// The main window's group pane: the five groups with their side-bar items, and where the group buttons,
// the side-bar buttons and their captions go (in twips).
#pragma once

#include <QList>
#include <QString>

// What a side-bar item does; the main window's dispatch table is keyed by it.
enum class SideBarAction {
    Assessment,
    ChargeEntry,
    InPatientRequest,
    CsrRequest,
    PharmacyRequest,
    ResultEntry,
    ResultInquiry,
    ResultCancellation,
    RequestCancellation,
    ReprintChargeSlip,
    AssessmentStatus,
    PatientLedger,
    WalkInMasterFile,
    BuildFile,
    TransactionReport,
    MonthlyReport,
    StatisticalReport,
    DailyIncomeReport,
    CancelledProcedures,
    NuclearExams,
    QuitApplication,
    LogOff,
    UserSettings,
};

struct SideBarItem
{
    SideBarAction action;
    QString caption; // the label under the button
    QString toolTip;
    QString rightsId; // empty: the item checks no right (Build File, the Quit Application group)
};

struct SideBarGroup
{
    QString caption;
    int iconBase; // icon resource number of the group's first item
    QList<SideBarItem> items;
};

class SideBar
{
public:
    static constexpr int GroupCount = 5;
    static constexpr int MaxItems = 6;

    // Design geometry of the group pane and its controls.
    static constexpr int PaneWidth = 2700;
    static constexpr int GroupButtonWidth = 2715;
    static constexpr int GroupButtonHeight = 330;
    static constexpr int BottomMargin = 60;
    static constexpr int ItemLeft = 630;
    static constexpr int ItemWidth = 1455;
    static constexpr int ItemHeight = 600;
    static constexpr int ItemPitch = 900;
    static constexpr int LabelLeft = 45;
    static constexpr int LabelWidth = 2580;
    static constexpr int LabelHeight = 240;

    // Groups 0 to 4 in order: Data Entry, Results, File Maintenance, Reports, Quit Application.
    static const QList<SideBarGroup> &groups();
    // The group, or null for an index outside 0 to 4.
    static const SideBarGroup *group(int index);
    // The item, or null when the group has no such item.
    static const SideBarItem *item(int group, int index);

    // Tops of the group buttons 0 to GroupCount - 1 with group `selected` chosen: the chosen one and
    // those before it hang from the top of the pane, those after it stand on its bottom edge.
    static QList<int> groupButtonTops(int selected, int buttonHeight, int paneHeight);
    // Top of side-bar button `index` under the selected group's button; its caption goes ItemHeight below.
    static int itemTop(int selectedButtonTop, int index);
};
