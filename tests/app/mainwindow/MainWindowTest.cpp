// The main window: its load, the group pane and side-bar, the side-bar's and the menu bar's rights,
// Build File's gate, the out-patient charge entry, the cash/charge panel, quitting, the user settings
// gate, the polls and their alerts, and the character.
#include "MainWindowFixture.h"
#include "app/PendingAlert.h"
#include "app/SideBar.h"
#include "core/frmAccess.h"
#include "core/frmDateEntry.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "platform/agent/Character.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormRegistry.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

// Every right from 1 to 18, each after a pipe; single rights are granted the same way below, as
// "|" followed by the number, so "|8" grants right 8 alone.
const char *AllRights = "|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18";

// Adds one open ward request for patient 100102 under revenue NU; the pending poll tests insert it
// and then call the poll by hand to raise the alert, and later mark the row's RecordStatus 'X' so
// the poll finds nothing.
void addWardRequest(TestDataFolder &data, const char *number)
{
    data.insert("STATION..tbNurseCommunicationFile",
                {{"RequestNum", number},
                 {"IdNum", "100102"},
                 {"HospNum", "0000102"},
                 {"RevenueID", "NU"},
                 {"ItemID", "105"},
                 {"RequestDate", "2026-12-05 10:05:00"}});
}

// --- Load ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, LoadShowsTheDataEntryGroupTheUserAndRunsHousekeepingAndPollsInOrder)
{
    // Cleared before the load so that the poll list and the housekeeping check below see only the
    // calls this load makes.
    db::CallLog::instance().clear();
    frmMainMenu &menu = openAs("");

    EXPECT_EQ(menu.windowTitle(), "Visual Corvane - Isotrace");
    EXPECT_EQ(menu.CurrentGroup(), 0);
    EXPECT_EQ(menu.IconBase(), 1);
    // Panel 1 carries the employee code in parentheses and the name as stored; panel 2 holds the
    // birthday greeting and stays hidden unless that greeting is set.
    EXPECT_EQ(menu.StatusBar1->panelText(1), "CurrentUser Name:  (1201)  NAVARRO, PAULO C.");
    EXPECT_FALSE(menu.StatusBar1->panelVisible(2));
    EXPECT_EQ(menu.StatusBar1->panelStyle(3), ui::StatusBar::DatePanel);
    EXPECT_EQ(menu.StatusBar1->panelStyle(4), ui::StatusBar::TimePanel);
    // The pending alert, its ticker, the prepaid button and the cash/charge panel all start
    // hidden; only the polls or the charge entry item show them.
    EXPECT_FALSE(menu.btnCommunication->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Label1->isVisibleTo(&menu));
    EXPECT_FALSE(menu.cmdPrepaid->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Frame2->isVisibleTo(&menu));
    EXPECT_TRUE(characters.log().isEmpty());
    // Intervals are in milliseconds: the pending request poll runs every 30 s and the prepaid poll
    // every 50 s.
    EXPECT_TRUE(menu.tmrChkPendingRequests->isActive());
    EXPECT_EQ(menu.tmrChkPendingRequests->interval(), 30000);
    EXPECT_TRUE(menu.tmrGetDischargeNotice->isActive());
    EXPECT_EQ(menu.tmrPrepaid->interval(), 50000);
    EXPECT_TRUE(menu.tmrPrepaid->isActive());
    // The flash timer and the ticker start only when the pending poll finds a request, so both
    // stay idle after a load with none.
    EXPECT_FALSE(menu.tmrPending->isActive());
    EXPECT_FALSE(menu.Timer1->isActive()) << "the pending poll found nothing";
    EXPECT_TRUE(menu.tmrCheckDeposit->isActive());
    EXPECT_FALSE(menu.btnDepositComm->isVisibleTo(&menu)) << "no deposit on record";
    EXPECT_FALSE(menu.tmrPendingCaption->isActive());
    EXPECT_FALSE(menu.mnuBuildFile->isEnabled()) << "created disabled";

    // Keeps only calls logged with the Poll origin, in the order they were made; the expected list
    // pins both that order and that the discharge count runs twice during the load.
    QStringList polls;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Poll)) {
        polls << entry.text();
    }
    EXPECT_EQ(polls,
              QStringList({"spNuclear_GetPatientDeposit", "Nuclear..spNuclear_LoadDischargeNoticeCount",
                           "sp_Nuclear_NurseCommunication", "NUCLEAR..sp_Nuclear_PrepaidCheckRequest 'NU'",
                           "Nuclear..spNuclear_LoadDischargeNoticeCount"}));
    // The revoked data cleanup is checked among all logged calls by presence only, not by its
    // place in the order.
    EXPECT_TRUE(db::CallLog::instance().callTexts().contains("sp_Nuclear_DeleteRevokedData"));
}

TEST_F(MainWindowTest, BirthdayGreetingInTheSecondPanel)
{
    struct Case
    {
        const char *name;
        Value birthDate;
        bool greeted;
    };
    // The dates in the test data fall on 5 December, so only the first case matches; a 29 February
    // birth is not greeted on this date, and a null birth date gives no greeting rather than an
    // error.
    const Case cases[] = {
        {"born on this day", Value("1985-12-05"), true},
        {"born the day after", Value("1985-12-06"), false},
        {"born on 29 February", Value("1996-02-29"), false},
        {"no birth date", Value(), false},
    };
    // One sign-in serves all cases: each case writes the birth date straight into the password
    // table and loads the window again, so the greeting is worked out at each load.
    addEmployee(Technologist);
    signIn(Technologist);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.connection().execute("UPDATE PASSWORD..tbPasswordMain SET BirthDate = ? WHERE EmployeeID = '1201'",
                                  {c.birthDate});
        frmMainMenu &menu = showMainWindow();
        EXPECT_EQ(menu.GreetingText(), c.greeted ? "Happy BirthDay!!!" : "");
        EXPECT_EQ(menu.StatusBar1->panelText(2), c.greeted ? "Happy BirthDay!!!" : "");
        EXPECT_EQ(menu.StatusBar1->panelVisible(2), c.greeted);
        // Unloads so that the next case's showMainWindow performs a fresh load and reads the new
        // birth date.
        menu.forceUnload();
    }
}

// --- Group pane and side-bar -----------------------------------------------------------------

QList<int> groupTops(frmMainMenu &menu)
{
    // Top edge in twips of each of the five group buttons, the spare element excluded.
    QList<int> tops;
    for (int i = 0; i < SideBar::GroupCount; ++i) {
        tops << ui::twipsTop((*menu.cmdMainMenu)(i));
    }
    return tops;
}

TEST_F(MainWindowTest, GroupsStackFromTheTopAndTheBottomEdge)
{
    frmMainMenu &menu = openAs("");
    // Each group button is 330 twips high, and bottom is the top of the lowest button, 60 twips
    // above the pane's edge; for a pane 6000 twips high it is 6000 - 60 - 330 = 5610, and groups 1
    // to 4 would sit at 4620, 4950, 5280 and 5610.
    const int h = 330;
    const int bottom = ui::twipsHeight(menu.picMainMenu.get()) - 60 - h;
    // Only elements 0 to 4 are groups; element 5 exists in the control array but is never shown.
    ASSERT_EQ(menu.cmdMainMenu->count(), 6) << "five groups and one spare, hidden element";
    EXPECT_FALSE((*menu.cmdMainMenu)(5)->isVisibleTo(&menu));

    // With group 0 selected it keeps the top, and the four groups after it are stacked upward from
    // the bottom edge.
    EXPECT_EQ(groupTops(menu), QList<int>({0, bottom - 3 * h, bottom - 2 * h, bottom - h, bottom}));
    // Item buttons start 600 twips below the selected group's top and step 900 twips apart, so
    // item 4 sits at 600 + 3600 = 4200; each caption is 600 twips below its button.
    EXPECT_EQ(ui::twipsTop((*menu.fltSubMenu)(0)), 600) << "600 below the selected button";
    EXPECT_EQ(ui::twipsTop((*menu.lblSubMenus)(0)), 1200);
    EXPECT_EQ(ui::twipsTop((*menu.fltSubMenu)(4)), 600 + 4 * 900);

    // Selecting the last group puts all five at the top, 330 twips apart, and its items begin 600
    // below it, at 1320 + 600 = 1920.
    menu.cmdMainMenu_Click(4);
    EXPECT_EQ(groupTops(menu), QList<int>({0, h, 2 * h, 3 * h, 4 * h}));
    EXPECT_EQ(ui::twipsTop((*menu.fltSubMenu)(0)), 4 * h + 600);

    (*menu.cmdMainMenu)(2)->click();
    // Clicking the button goes through the same handler: groups 0 to 2 stack from the top, and
    // only 3 and 4, the groups after the selected one, stay at the bottom.
    EXPECT_EQ(menu.CurrentGroup(), 2);
    EXPECT_EQ(groupTops(menu), QList<int>({0, h, 2 * h, bottom - h, bottom}));

    // A group taller than the window keeps the buttons after it on the new bottom edge.
    menu.resize(1000, 800);
    // Lets the resize event reach the pane so the buttons are stacked again against the new
    // height.
    QCoreApplication::processEvents();
    const int newBottom = ui::twipsHeight(menu.picMainMenu.get()) - 60 - h;
    // Guards the check below: were the height unchanged, the old bottom would pass it as well.
    EXPECT_NE(newBottom, bottom);
    EXPECT_EQ(groupTops(menu), QList<int>({0, h, 2 * h, newBottom - h, newBottom}));
}

TEST_F(MainWindowTest, PressingTheSelectedGroupAgainChangesNothing)
{
    frmMainMenu &menu = openAs("");
    menu.cmdMainMenu_Click(1);
    // Marks the state, which a re-stacking or rebuilding would overwrite.
    ui::setTwipsTop((*menu.cmdMainMenu)(4), 15);
    (*menu.lblSubMenus)(0)->setText("marked");
    (*menu.cmdMainMenu)(1)->click();
    // Both marks survive, which shows the handler returns before any re-stacking or rebuilding of
    // the items when the pressed group is already current.
    EXPECT_EQ(ui::twipsTop((*menu.cmdMainMenu)(4)), 15);
    EXPECT_EQ((*menu.lblSubMenus)(0)->text(), "marked");
}

TEST_F(MainWindowTest, EachGroupShowsItsItemsWithCaptionsToolTipsAndIcons)
{
    frmMainMenu &menu = openAs("");
    // Walks from the last group down so that every click changes the group; starting at 0, the
    // group selected after the load, would make the first click the no-op case.
    for (int g = SideBar::GroupCount - 1; g >= 0; --g) {
        SCOPED_TRACE(g);
        menu.cmdMainMenu_Click(g);
        const SideBarGroup &group = SideBar::groups()[g];
        EXPECT_EQ(menu.IconBase(), group.iconBase);
        for (int i = 0; i < SideBar::MaxItems; ++i) {
            // Item slots past the group's item count hide both the button and its caption; shown
            // slots take caption and tooltip from the group table, a picture and a 600 twip
            // height.
            const bool shown = i < group.items.size();
            EXPECT_EQ((*menu.fltSubMenu)(i)->isVisibleTo(&menu), shown) << "button " << i;
            EXPECT_EQ((*menu.lblSubMenus)(i)->isVisibleTo(&menu), shown) << "label " << i;
            if (shown) {
                EXPECT_EQ((*menu.lblSubMenus)(i)->text(), group.items[i].caption);
                EXPECT_EQ((*menu.fltSubMenu)(i)->toolTip(), group.items[i].toolTip);
                EXPECT_FALSE((*menu.fltSubMenu)(i)->Picture().isNull());
                EXPECT_EQ(ui::twipsHeight((*menu.fltSubMenu)(i)), 600);
            }
        }
    }
}

// --- Side-bar rights --------------------------------------------------------------------------

struct ItemCase
{
    int group;
    int item;
    const char *right;
    QString opens; // what the granted item opens, in the recording targets
};

// Group 0's item 1 is absent: it opens the cash/charge panel, tested on its own below. Items 3 and
// 4 of group 0 share right 18, and the opens strings include the arguments the recording targets
// write, so the two result windows differ only by their last letter.
const ItemCase windowItems[] = {
    {0, 0, "1", "frmAssessment"},      {0, 2, "3", "frmListPatient cmbSearch enabled"},
    {0, 3, "18", "frmCSEntry"},        {0, 4, "18", "frmPHEntry"},
    {1, 0, "4", "frmRequestMaster R"}, {1, 1, "5", "frmResultMaster R"},
    {1, 2, "6", "frmResultMaster C"},  {2, 0, "7", "frmCancelRequest"},
    {2, 1, "8", "frmRePrint"},         {2, 2, "9", "frmAssessmentStatus"},
    {2, 3, "10", "frmPatientLedger"},  {2, 4, "11", "frmWalkInMaster"},
};

TEST_F(MainWindowTest, SideBarItemsOpenTheirWindowsOnlyWithTheirRight)
{
    frmMainMenu &menu = openAs("");
    // Each case runs twice: with no rights the click shows the critical Access denied box and
    // opens nothing, then granting that one right opens exactly its window. Rights saved after the
    // load count on the next click, so they are read at each click.
    for (const ItemCase &c : windowItems) {
        SCOPED_TRACE(c.opens.toStdString());
        saveRights(Technologist.code, "");
        opened.clear();
        ui.expectMessage("Access denied")
            .withIcon(ui::Icon::Critical)
            .withButtons(ui::Buttons::OK)
            .withTitle("Vintrel");
        clickItem(menu, c.group, c.item);
        // Confirms the refusal box was shown before the same item is clicked with its right.
        ui.verify();
        EXPECT_TRUE(opened.isEmpty());

        saveRights(Technologist.code, ("|" + std::string(c.right)).c_str());
        clickItem(menu, c.group, c.item);
        EXPECT_EQ(opened, QStringList({c.opens}));
    }
}

TEST_F(MainWindowTest, AnItemsCaptionRunsItAsItsButtonDoesAndNoGroupTakesAMenuBarMnemonic)
{
    frmMainMenu &menu = openAs(AllRights);
    menu.cmdMainMenu_Click(0);
    QLabel *caption = (*menu.lblSubMenus)(2);
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    EXPECT_EQ(opened, QStringList({"frmListPatient cmbSearch enabled"})) << "In-Patient Request Entry's caption";

    opened.clear();
    // Group 1 has three items, so captions from index 3 on are hidden and clicking one runs
    // nothing.
    menu.cmdMainMenu_Click(1); // three items: captions 3 to 5 are hidden and run nothing
    QTest::mouseClick((*menu.lblSubMenus)(4), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());

    // Alt and a letter open the menu bar's menus: no group button may take the same letter.
    QSet<QString> menuLetters;
    // Collects the Alt and letter shortcuts of the menu bar's top entries; the next check makes
    // sure D and R are among them, so the set is not empty by mistake.
    for (QAction *action : menu.mainWindow()->menuBar()->actions()) {
        menuLetters << QKeySequence::mnemonic(action->text()).toString();
    }
    EXPECT_TRUE(menuLetters.contains("Alt+D") && menuLetters.contains("Alt+R"));
    // Each group button's own mnemonic must miss that set, or Alt and that letter would be claimed
    // twice.
    for (int g = 0; g < SideBar::GroupCount; ++g) {
        const QString letter = QKeySequence::mnemonic((*menu.cmdMainMenu)(g)->text()).toString();
        EXPECT_FALSE(menuLetters.contains(letter)) << (*menu.cmdMainMenu)(g)->text().toStdString();
    }
}

TEST_F(MainWindowTest, DataEntryButtonsStayDisabledWhileTheirWindowIsOpen)
{
    frmMainMenu &menu = openAs(AllRights);
    MainMenuTargets &t = MainMenuTargets::program();
    std::vector<bool> enabledWhileOpen;
    // probe(item) returns a callback that records whether item's button is enabled at the moment
    // its window opens; item is copied in, while the vector and the menu are taken by reference.
    auto probe = [&](int item) {
        return [&, item] {
            enabledWhileOpen.push_back((*menu.fltSubMenu)(item)->isEnabled());
        };
    };
    t.frmAssessment = probe(0);
    // frmListPatient's target takes a bool, so the probe is wrapped to fit it.
    t.frmListPatient = [&](bool) {
        probe(2)();
    };
    t.frmCSEntry = probe(3);
    t.frmPHEntry = probe(4);
    for (int item : {0, 2, 3, 4}) {
        clickItem(menu, 0, item);
        // Once the window's call returns the button is enabled again; the vector shows it was
        // disabled during each of the four calls.
        EXPECT_TRUE((*menu.fltSubMenu)(item)->isEnabled()) << item;
    }
    EXPECT_EQ(enabledWhileOpen, std::vector<bool>({false, false, false, false}));
}

TEST_F(MainWindowTest, RightEighteenOpensBothSupplyWindowsAndNoRightNeither)
{
    frmMainMenu &menu = openAs("|18");
    clickItem(menu, 0, 3);
    clickItem(menu, 0, 4);
    EXPECT_EQ(opened, QStringList({"frmCSEntry", "frmPHEntry"}));

    // Rights 1 to 3 hold no 18, so each of the two clicks shows its own Access denied box and
    // nothing opens.
    saveRights(Technologist.code, "|1|2|3");
    opened.clear();
    ui.expectMessage("Access denied");
    ui.expectMessage("Access denied");
    clickItem(menu, 0, 3);
    clickItem(menu, 0, 4);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWindowTest, ReportItemsCheckTheirRightBeforeAnyDialog)
{
    frmMainMenu &menu = openAs("");
    // Group 3 items 0 to 5 take rights 12 to 17 in order.
    const std::pair<int, const char *> items[] = {{0, "12"}, {1, "13"}, {2, "14"}, {3, "15"}, {4, "16"}, {5, "17"}};
    for (const auto &[item, right] : items) {
        SCOPED_TRACE(item);
        saveRights(Technologist.code, "");
        // Counts the modal dialogs so far, so a dialog opened after the refusal would show up as a
        // rise.
        const qsizetype modals = ui.modalsShown().size();
        ui.expectMessage("Access denied");
        clickItem(menu, 3, item);
        ui.verify();
        EXPECT_EQ(ui.modalsShown().size(), modals) << "no dialog after a refusal";

        saveRights(Technologist.code, ("|" + std::string(right)).c_str());
        // Items 1 and 3 answer with a popup menu of report kinds, item 5 with the report viewer
        // and the rest with the date dialog, each closed at once.
        switch (item) {
        case 1:
            popups.expectMenu(QString());
            break;
        case 3:
            popups.expectMenu(QString());
            break;
        case 5:
            ui.onModal<frmReportViewer>([](frmReportViewer &viewer) { viewer.close(); });
            break;
        default:
            ui.onModal<frmReportDate>([](frmReportDate &dialog) { dialog.cmdClose->click(); });
        }
        clickItem(menu, 3, item);
        ui.verify();
    }
    // Exactly two popups were shown, one for each of items 1 and 3, with their entries in menu
    // order.
    ASSERT_EQ(popups.shown().size(), 2);
    EXPECT_EQ(popups.shown()[0],
              QStringList({"Sorted by Transaction Date", "Grouped by Exam", "Requesting Doctor Report"}));
    EXPECT_EQ(popups.shown()[1], QStringList({"In/Out Patient Charge", "Cash Patients"}));
}

TEST_F(MainWindowTest, BuildFileOpensOnlyForTheAdministrationDepartmentWithOperatorRightA)
{
    struct Case
    {
        TestEmployee employee;
        bool opens;
    };
    // Only the case whose last two fields are "00" and "A" opens Build File; lacking either gives
    // the Restriction box, with its own text, icon and title, not the Access denied box.
    const Case cases[] = {
        {{"0001", "ADMINISTRATOR, SYSTEM", "00", "A"}, true},
        {{"0002", "CLERK, ADMIN", "00", ""}, false},
        {{"1202", "TECH, WITH A", "5", "A"}, false},
        {{"1203", "TECH, PLAIN", "5", ""}, false},
    };
    frmMainMenu &menu = openAs(AllRights);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.employee.code);
        addEmployee(c.employee);
        // Each case adds and signs in its own employee while the window stays loaded, so the gate
        // reads the signed-in employee at the click.
        signIn(c.employee);
        opened.clear();
        if (!c.opens) {
            ui.expectMessage("Access Denied!").withIcon(ui::Icon::Exclamation).withTitle("Restriction");
        }
        clickItem(menu, 2, 5);
        ui.verify();
        EXPECT_EQ(opened, c.opens ? QStringList({"frmBuildFile"}) : QStringList());
    }
}

TEST_F(MainWindowTest, AnItemWhoseWindowIsNotBuiltYetSaysSoAfterItsRightsCheck)
{
    frmMainMenu &menu = openAs("");
    // Clearing the target makes Re-Print a window that is not there; the first click, with no
    // right, still gets Access denied, so the rights check runs before the availability check.
    MainMenuTargets::program().frmRePrint = nullptr;
    ui.expectMessage("Access denied");
    clickItem(menu, 2, 1);
    saveRights(Technologist.code, "|8");
    ui.expectMessage("This function is not available yet.").withIcon(ui::Icon::Information).withTitle("Vintrel");
    clickItem(menu, 2, 1);
}

// --- Charge entry and the cash/charge panel --------------------------------------------------

TEST_F(MainWindowTest, OutPatientChargeEntryDecisionTable)
{
    frmMainMenu &menu = openAs("|2");
    struct Case
    {
        const char *name;
        // visit is what the out-patient search answers: nullopt for no choice, otherwise the
        // visit's id and the fields the case names describe as billed, invoiced and late charges
        // allowed.
        std::optional<OutPatientVisit> visit;
        QStringList opened;
        QString message;
    };
    const QString search = "outPatientSearch";
    // The search is always recorded first. An unbilled visit opens the request window; a billed
    // one opens it only when late charges are allowed, else the Closed Bill box; an invoiced visit
    // opens nothing and shows no box.
    const Case cases[] = {
        {"no visit chosen", std::nullopt, {search}, {}},
        {"not billed", OutPatientVisit {"500103B", "", "", "False"}, {search, "frmOutRequest 500103B 0 '' 0 0 1"}, {}},
        {"billed, late charges allowed",
         OutPatientVisit {"500104B", "12/01/2026", "", "True"},
         {search, "frmOutRequest 500104B 0 '' 0 0 1"},
         {}},
        {"billed, late charges refused",
         OutPatientVisit {"500105B", "12/01/2026", "", "False"},
         {search},
         "Cannot post charges because the patient's account has already been closed. \n"
         "Please contact BILLING DEPARTMENT for further instructions."},
        {"invoiced", OutPatientVisit {"500106B", "12/01/2026", "SI-0000001", "True"}, {search}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        visit = c.visit;
        if (!c.message.isEmpty()) {
            ui.expectMessage(c.message).withIcon(ui::Icon::Exclamation).withTitle("Closed Bill");
        }
        menu.OpenOPDChargeEntry();
        ui.verify();
        EXPECT_EQ(opened, c.opened);
    }

    opened.clear();
    // With no request window the availability box comes before the search, so the search is never
    // recorded.
    MainMenuTargets::program().frmOutRequest = nullptr;
    ui.expectMessage("This function is not available yet.");
    menu.OpenOPDChargeEntry();
    EXPECT_TRUE(opened.isEmpty()) << "no visit is asked for a window that is not there";
}

TEST_F(MainWindowTest, ChargeEntryOpensThePanelWhoseButtonsCloseIt)
{
    frmMainMenu &menu = openAs("|2");
    // Item 1 of group 0 only shows the cash/charge panel and disables the group pane until the
    // panel closes.
    clickItem(menu, 0, 1);
    EXPECT_TRUE(opened.isEmpty()) << "the item opens only the panel";
    EXPECT_TRUE(menu.Frame2->isVisibleTo(&menu));
    EXPECT_FALSE(menu.picMainMenu->isEnabled());

    // The panel's Charge Entry asks the request window's right again, and its button stays disabled meanwhile.
    visit = OutPatientVisit {"500103B", "", "", "False"};
    bool enabledWhileOpen = true;
    // Stands in for the request window so the test can read the Charge Entry button's state while
    // that window is open.
    MainMenuTargets::program().frmOutRequest = [&](const OutRequestOpening &) {
        enabledWhileOpen = menu.btnChargeEntry->isEnabled();
        opened << "frmOutRequest";
    };
    menu.btnChargeEntry->click();
    // The panel's Charge Entry takes the same path as the out-patient charge entry: the search
    // first, then the request window for the unbilled visit.
    EXPECT_EQ(opened, QStringList({"outPatientSearch", "frmOutRequest"}));
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(menu.btnChargeEntry->isEnabled());
    EXPECT_FALSE(menu.Frame2->isVisibleTo(&menu));
    EXPECT_TRUE(menu.picMainMenu->isEnabled());
    // After the request window returns, the panel is hidden, the pane enabled and the side-bar
    // item that opened the panel usable again.
    EXPECT_TRUE((*menu.fltSubMenu)(1)->isEnabled());

    saveRights(Technologist.code, "|2");
    clickItem(menu, 0, 1);
    // Cash Entry opens the cash list and also hides the panel.
    menu.btnCashEntry->click();
    EXPECT_EQ(opened.last(), "frmListCashComm");
    EXPECT_FALSE(menu.Frame2->isVisibleTo(&menu));
    clickItem(menu, 0, 1);
    // FlatBttn5 opens nothing; it only closes the panel and gives the pane back.
    menu.FlatBttn5->click();
    EXPECT_FALSE(menu.Frame2->isVisibleTo(&menu));
    EXPECT_TRUE(menu.picMainMenu->isEnabled());
    EXPECT_EQ(menu.FlatBttn5->text(), " Back to Main Menu");
}

TEST_F(MainWindowTest, MenuCashEntryWithThePanelHiddenLeavesItHiddenAndThePaneEnabled)
{
    frmMainMenu &menu = openAs("|2");
    // The same cash entry run from the menu bar, where no panel was shown, must not disable the
    // pane or show the panel.
    menu.mnuOPDCashEntry->trigger();
    EXPECT_EQ(opened, QStringList({"frmListCashComm"}));
    EXPECT_FALSE(menu.Frame2->isVisibleTo(&menu));
    EXPECT_TRUE(menu.picMainMenu->isEnabled());
    EXPECT_TRUE((*menu.fltSubMenu)(1)->isEnabled());
}

// --- Quit, log-off and user settings ---------------------------------------------------------

TEST_F(MainWindowTest, QuitAskedFirstNoKeepsTheWindowYesUnloadsIt)
{
    frmMainMenu &menu = openAs("");
    // The first answer is No: the window stays loaded and the Quit group stays selected.
    ui.expectMessage("Are you sure you want to exit the program?", ui::Answer::No)
        .withIcon(ui::Icon::Question)
        .withButtons(ui::Buttons::YesNo)
        .withTitle("Message");
    clickItem(menu, 4, 0);
    EXPECT_TRUE(menu.isLoaded());
    EXPECT_EQ(menu.CurrentGroup(), 4);

    ui.expectMessage("Are you sure you want to exit the program?", ui::Answer::Yes);
    clickItem(menu, 4, 0);
    EXPECT_FALSE(menu.isLoaded());
}

TEST_F(MainWindowTest, MenuQuitUnloadsWithoutAsking)
{
    frmMainMenu &menu = openAs("");
    // The menu bar's exit skips the question and unloads at once.
    menu.mnuExitTalaga->trigger();
    EXPECT_FALSE(menu.isLoaded());
}

// The gate asks for the operator component's own password: the signed-in employee's sign-in
// password does not open the user rights.
TEST_F(MainWindowTest, UserSettingsAskTheOperatorsOwnPasswordFirst)
{
    // Stores a hash of a password set apart for the settings gate; it differs from the
    // TestPassword the employee signs in with, which the loop below refuses.
    const QString settingsPassword = QStringLiteral("Rights Gate 2026");
    data.connection().execute("UPDATE PASSWORD..tbOperatorSettings SET SettingsPasswordHash = ?",
                              {hospitaldb::hashPassword(settingsPassword, hospitaldb::Strength::Minimum)});
    frmMainMenu &menu = openAs("");
    // confirm(password) builds a handler that checks the prompt's title, types the password and
    // presses OK.
    auto confirm = [](const QString &password) {
        return [password](Corvane_Session::frmSignIn &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "User Settings password");
            QTest::keyClicks(dialog.txtPassword.get(), password);
            dialog.cmdOK->click();
        };
    };
    ui.onModal<Corvane_Session::frmSignIn>(confirm(settingsPassword));
    clickItem(menu, 4, 2);
    EXPECT_EQ(opened, QStringList({"frmUserRights"}));

    // Each refused password gives the critical Invalid Password box and then one more prompt; even
    // the right password in that prompt opens nothing.
    for (const QString &refused : {QStringLiteral("wrong password"), TestPassword}) {
        opened.clear();
        ui.onModal<Corvane_Session::frmSignIn>(confirm(refused));
        ui.expectMessage("Invalid Password").withIcon(ui::Icon::Critical);
        // Asked once more; the answer is not used.
        ui.onModal<Corvane_Session::frmSignIn>(confirm(settingsPassword));
        clickItem(menu, 4, 2);
        EXPECT_TRUE(opened.isEmpty()) << qPrintable(refused);
    }
    // One sign-in at the load, one accepted prompt, and two prompts for each of the two refused
    // passwords: six in all.
    EXPECT_EQ(ui.modalsShown().filter("frmSignIn").size(), 6) << "the sign-in and five prompts";
}

// --- Menu bar ---------------------------------------------------------------------------------

struct MenuCase
{
    const char *item;
    const char *right;
    QString opens;
};

TEST_F(MainWindowTest, MenuItemsCheckTheSideBarsRights)
{
    // The menu bar reuses the side-bar's rights. Two openings differ from their side-bar items:
    // the charge entry records its search first, and In-Patient Request opens the patient list as
    // it is instead of with its search box enabled.
    const MenuCase cases[] = {
        {"mnuAssessment", "1", "frmAssessment"},
        {"mnuOPDCashEntry", "2", "frmListCashComm"},
        {"mnuOPDChargeEntry", "2", "outPatientSearch"},
        {"mnuInRequest", "3", "frmListPatient as it is"},
        {"mnuResultEntry", "4", "frmRequestMaster R"},
        {"mnuResultEditing", "5", "frmResultMaster R"},
        {"mnuResultCancellation", "6", "frmResultMaster C"},
        {"mnuCancellation", "7", "frmCancelRequest"},
        {"mnuReprintChargeSlip", "8", "frmRePrint"},
        {"mnuAssessmentStatus", "9", "frmAssessmentStatus"},
        {"mnuLedger", "10", "frmPatientLedger"},
        {"mnuWalkIn", "11", "frmWalkInMaster"},
    };
    frmMainMenu &menu = openAs("");
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = menu.findChild<QAction *>(c.item);
        ASSERT_NE(item, nullptr);
        saveRights(Technologist.code, "");
        opened.clear();
        ui.expectMessage("Access denied").withIcon(ui::Icon::Critical).withTitle("Vintrel");
        item->trigger();
        ui.verify();
        EXPECT_TRUE(opened.isEmpty());

        saveRights(Technologist.code, ("|" + std::string(c.right)).c_str());
        item->trigger();
        // Only the first recorded opening is compared, since the charge entry goes on past its
        // search.
        EXPECT_EQ(opened.value(0), c.opens);
    }
}

TEST_F(MainWindowTest, ReportMenuItemsCheckTheirRights)
{
    // The three monthly report items share right 13 and the two daily income items share right 15.
    const std::pair<const char *, const char *> guarded[] = {
        {"mnuAuditReport", "12"},
        {"mnuMonthlyByDate", "13"},
        {"mnuMonthlyByExam", "13"},
        {"mnuRequestingDoctorReport", "13"},
        {"mnuStatisticalReport", "14"},
        {"mnuDailyIncomeOPDIPD", "15"},
        {"mnuDailyIncomeCashPatient", "15"},
        {"mnuCancelledProcedures", "16"},
        {"mnuNucExams", "17"},
    };
    frmMainMenu &menu = openAs("");
    for (const auto &[name, right] : guarded) {
        SCOPED_TRACE(name);
        QAction *item = menu.findChild<QAction *>(name);
        ASSERT_NE(item, nullptr);
        saveRights(Technologist.code, "");
        ui.expectMessage("Access denied");
        item->trigger();
        ui.verify();

        saveRights(Technologist.code, ("|" + std::string(right)).c_str());
        // Only the exams report opens the viewer; every other guarded report opens the date
        // dialog, closed at once.
        if (QString::fromLatin1(name) == "mnuNucExams") {
            ui.onModal<frmReportViewer>([](frmReportViewer &viewer) { viewer.close(); });
        } else {
            ui.onModal<frmReportDate>([](frmReportDate &dialog) { dialog.cmdClose->click(); });
        }
        item->trigger();
        ui.verify();
    }
}

TEST_F(MainWindowTest, UnguardedMenuItemsOpenForAUserWithoutRights)
{
    frmMainMenu &menu = openAs("");
    // Verification and the readers' fee report need no right: with none saved they open without
    // any box, the report asking its dates first.
    menu.mnuVerification->trigger();
    EXPECT_EQ(opened, QStringList({"frmVerification"}));
    ui.onModal<frmDateEntry>([](frmDateEntry &dialog) { dialog.close(); });
    menu.mnuReportReadersFee->trigger();
    EXPECT_EQ(ui.modalsShown().filter("frmDateEntry").size(), 1) << "the report asks its dates, no right";
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MainWindowTest, FunctionKeysReachTheirMenuItems)
{
    frmMainMenu &menu = openAs(AllRights);
    // Activates the window so the function keys sent to it are taken as shortcuts.
    menu.activateWindow();
    // One of the keys reaches an item guarded by the password prompt; closing that prompt gives
    // the invalid Password box, while the other four keys open their windows.
    ui.onModal<frmAccess>([](frmAccess &prompt) { prompt.close(); });
    ui.expectMessage("invalid Password.").withIcon(ui::Icon::Critical);
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) {
        QTest::keyClick(static_cast<QWidget *>(menu.mainWindow()), key);
    }
    EXPECT_EQ(opened,
              QStringList({"frmListPatient as it is", "frmCancelRequest", "frmPatientLedger", "frmVerification"}));
}

TEST_F(MainWindowTest, ReceivableEntryNeedsTheDepartmentPassword)
{
    // Adds a hospital info row holding a hashed department password and deletes every other row,
    // so that row is the one whose password the prompt checks.
    data.insert(
        "PATIENT_DATA..tbHospitalInfo",
        {{"Company", "X"}, {"OPDPassword", hospitaldb::hashPassword("dept pass", hospitaldb::Strength::Minimum)}});
    data.connection().execute("DELETE FROM PATIENT_DATA..tbHospitalInfo WHERE Company <> 'X'");
    frmMainMenu &menu = openAs("");
    // answer(password) types into the prompt and presses Return rather than a button.
    auto answer = [](const QString &password) {
        return [password](frmAccess &prompt) {
            QTest::keyClicks(prompt.txtPassword.get(), password);
            QTest::keyClick(prompt.txtPassword.get(), Qt::Key_Return);
        };
    };
    ui.onModal<frmAccess>(answer("wrong"));
    ui.expectMessage("invalid Password.").withIcon(ui::Icon::Critical).withTitle("Vintrel");
    menu.mnuReceivableEntry->trigger();
    ui.verify();
    EXPECT_TRUE(opened.isEmpty());

    ui.onModal<frmAccess>(answer("dept pass"));
    menu.mnuReceivableEntry->trigger();
    EXPECT_EQ(opened, QStringList({"frmReceivableSearch"}));
}

// --- Polls and alerts -------------------------------------------------------------------------

TEST_F(MainWindowTest, PendingPollShowsTheFlashingButtonAndTheTickerAndHidesThemAgain)
{
    frmMainMenu &menu = openAs("");
    addWardRequest(data, "WR-1");
    menu.tmrChkPendingRequests_Timer();
    // One waiting request shows the flashing button and the ticker label and starts both of their
    // timers.
    EXPECT_TRUE(menu.btnCommunication->isVisibleTo(&menu));
    EXPECT_TRUE(menu.Label1->isVisibleTo(&menu));
    EXPECT_TRUE(menu.tmrPending->isActive());
    EXPECT_TRUE(menu.Timer1->isActive());
    // The flash steps every 250 ms and the ticker every 150 ms.
    EXPECT_EQ(menu.tmrPending->interval(), 250);
    EXPECT_EQ(menu.Timer1->interval(), 150);

    QList<quint32> colours;
    // Calls the flash step three times: the colour alternates between two values, so the third
    // tick repeats the first.
    for (int tick = 0; tick < 3; ++tick) {
        menu.tmrPending_Timer();
        colours << ui::backColor(menu.btnCommunication.get());
    }
    EXPECT_EQ(colours, QList<quint32>({0xCBE3C8, 0x79A696, 0xCBE3C8}));

    // The load typed the first (empty) step; the ticks go on from there.
    QStringList captions;
    for (int tick = 0; tick < 3; ++tick) {
        menu.Timer1_Timer();
        captions << menu.Label1->text();
    }
    // Each ticker step reveals one more character of the ticker text.
    EXPECT_EQ(captions, QStringList({"T", "Th", "The"}));

    // With every request marked 'X' the poll finds none: both controls hide and both timers stop.
    data.connection().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X'");
    menu.tmrChkPendingRequests_Timer();
    EXPECT_FALSE(menu.btnCommunication->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Label1->isVisibleTo(&menu));
    EXPECT_FALSE(menu.tmrPending->isActive());
    EXPECT_FALSE(menu.Timer1->isActive());
}

// Every 750 ms the flash and the ticker fall due together: the step that fires first takes the other's
// too, so that both reach the screen in one repaint, and the other timer counts its interval afresh.
TEST_F(MainWindowTest, PendingFlashAndTickerDueTogetherAreTakenInOneStep)
{
    frmMainMenu &menu = openAs("");
    addWardRequest(data, "WR-1");
    menu.tmrChkPendingRequests_Timer();
    // The caption typed so far, used to measure one ticker step.
    const QString before = menu.Label1->text();

    // Only the flash due: the ticker, just restarted, keeps its caption.
    menu.Timer1->start();
    menu.tmrPending_Timer();
    EXPECT_EQ(ui::backColor(menu.btnCommunication.get()), PendingAlert::LightColor);
    EXPECT_EQ(menu.Label1->text(), before);

    // Both overdue, as when the event loop wakes for the two at once. Coarse timers may fall due up to
    // 5 % after their interval, so the wait is well past both.
    QThread::msleep(300);
    // This one flash step takes the second colour and one more ticker character, then restarts the
    // ticker so it does not step again straight away.
    menu.tmrPending_Timer();
    EXPECT_EQ(ui::backColor(menu.btnCommunication.get()), PendingAlert::PaneColor);
    EXPECT_EQ(menu.Label1->text(), PendingAlert::tickerText().left(before.size() + 1));
    EXPECT_TRUE(menu.Timer1->isActive());
    EXPECT_GT(menu.Timer1->remainingTime(), 100) << "the ticker would step again at once";
    // The flash timer's own schedule is left alone: it is already due again.
    EXPECT_EQ(menu.tmrPending->remainingTime(), 0) << "the flash timer itself fires as it would";
}

TEST_F(MainWindowTest, PendingAlertClicksOpenTheWardRequestList)
{
    frmMainMenu &menu = openAs("");
    addWardRequest(data, "WR-1");
    menu.tmrChkPendingRequests_Timer();
    bool enabledWhileOpen = true;
    // Stands in for the ward request list; its closing is mimicked by suspending the alert and
    // setting it again, as the list does after its recount.
    MainMenuTargets::program().frmNurseCommunication = [&] {
        enabledWhileOpen = menu.btnCommunication->isEnabled();
        opened << "frmNurseCommunication";
        // The list, closing, recounts and sets the alert itself.
        menu.suspendPendingAlert();
        menu.setPendingAlert(true);
    };
    // The button stays disabled while the list is open and enabled after it returns; a double
    // click on the ticker label opens the same list.
    menu.btnCommunication->click();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(menu.btnCommunication->isEnabled());
    QTest::mouseDClick(menu.Label1.get(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"frmNurseCommunication", "frmNurseCommunication"}));

    // Clearing the alert hides and disables the button and stops its flash.
    menu.setPendingAlert(false);
    EXPECT_FALSE(menu.btnCommunication->isVisibleTo(&menu));
    EXPECT_FALSE(menu.btnCommunication->isEnabled());
    EXPECT_FALSE(menu.tmrPending->isActive());

    // Without the list the button does not stay disabled.
    menu.setPendingAlert(true);
    // With the alert back on and no list, the click shows the availability box and must leave the
    // button enabled.
    MainMenuTargets::program().frmNurseCommunication = nullptr;
    ui.expectMessage("This function is not available yet.");
    menu.btnCommunication->click();
    EXPECT_TRUE(menu.btnCommunication->isEnabled());
}

TEST_F(MainWindowTest, DischargePollMakesOneAnnouncementPerBatch)
{
    frmMainMenu &menu = openAs("");
    // The load created a character; a poll with no notice keeps it silent.
    ASSERT_NE(characters.last(), nullptr);
    menu.tmrGetDischargeNotice_Timer();
    EXPECT_TRUE(characters.log().isEmpty()) << "no notice waits";

    data.insert("STATION..tbDischargeNotice", {{"IdNum", "100106"}, {"NoticeDate", "2026-12-05 09:30:00"}});
    menu.tmrGetDischargeNotice_Timer();
    // One notice gives one announcement of nine character commands, starting with a move and
    // ending with Hide.
    ASSERT_EQ(characters.log().size(), 9);
    EXPECT_EQ(characters.log().first(), "MoveTo 650,60");
    EXPECT_EQ(characters.log().last(), "Hide");

    // While those commands are still queued, a poll adds nothing.
    menu.tmrGetDischargeNotice_Timer();
    EXPECT_EQ(characters.log().size(), 9) << "still playing: no second batch queued";

    // Playing the queue out lets the next poll announce the same waiting notice again.
    characters.last()->playAll();
    menu.tmrGetDischargeNotice_Timer();
    EXPECT_EQ(characters.log().size(), 18) << "announced again while the notice waits";

    characters.last()->playAll();
    // A clearance row for the same patient ends the notice, so the poll after it is silent.
    data.insert("tbNucDischargeClearance",
                {{"IdNum", "100106"}, {"ClearDate", "2026-12-05 10:00:00"}, {"UserID", "1201"}});
    menu.tmrGetDischargeNotice_Timer();
    EXPECT_EQ(characters.log().size(), 18);
}

// The character goes with the window's controls: once the window is unloaded nobody (the discharge
// notice list among them) reaches the deleted character, and a reload brings a new one.
TEST_F(MainWindowTest, TheCharacterGoesWithTheUnloadedWindowAndALoadBringsANewOne)
{
    frmMainMenu &menu = openAs("");
    ASSERT_NE(menu.AgentCharacter(), nullptr);
    EXPECT_EQ(menu.AgentCharacter(), characters.last());

    menu.mnuExitTalaga->trigger();
    ASSERT_FALSE(menu.isLoaded());
    // Runs the deferred deletions so the character, deleted with the window, is really gone before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.AgentCharacter(), nullptr);

    showMainWindow();
    ASSERT_TRUE(menu.isLoaded());
    EXPECT_EQ(menu.AgentCharacter(), characters.last());
    // Clears the old log so the count below comes from the new character only.
    characters.clearLog();
    data.insert("STATION..tbDischargeNotice", {{"IdNum", "100106"}, {"NoticeDate", "2026-12-05 09:30:00"}});
    menu.tmrGetDischargeNotice_Timer();
    EXPECT_EQ(characters.log().size(), 9) << "the new character announces";
}

TEST_F(MainWindowTest, ClickingTheCharacterOpensTheNoticesThenTheClearanceAndPollsAgain)
{
    frmMainMenu &menu = openAs("");
    data.insert("STATION..tbDischargeNotice", {{"IdNum", "100106"}, {"NoticeDate", "2026-12-05 09:30:00"}});
    // The click handler compares the character id exactly: "Merlin" and "genie" both open nothing
    // and make the character say nothing.
    menu.Agent1_Click("Merlin");
    menu.Agent1_Click("genie");
    EXPECT_TRUE(opened.isEmpty()) << "only the id \"merlin\" counts";
    EXPECT_TRUE(characters.log().isEmpty());

    // discharge is the notice list's answer: a chosen patient, so the clearance window opens for
    // 100106 after the list.
    discharge = {true, "100106"};
    characters.last()->click();
    EXPECT_EQ(opened, QStringList({"frmDischargeNotice", "frmClearPatient 100106"}));
    // After the windows the poll runs at once; the notice still waits, so one announcement
    // follows.
    EXPECT_EQ(characters.log().size(), 9) << "the notice still waits, so the poll announces it";

    opened.clear();
    // An empty answer picks no patient: only the notice list opens, and the poll announces again
    // since the earlier queue was played out.
    discharge = {};
    characters.last()->playAll();
    characters.last()->click();
    EXPECT_EQ(opened, QStringList({"frmDischargeNotice"}));
    EXPECT_EQ(characters.log().size(), 18);
}

TEST_F(MainWindowTest, PrepaidPollShowsBothControlsWhileRequestsWait)
{
    frmMainMenu &menu = openAs("");
    // One prepaid request for revenue NU, not yet printed, which the poll counts.
    data.insert("tbNucPrepaidRequest",
                {{"RevenueID", "NU"},
                 {"RefNum", "CS-0007781"},
                 {"IdNum", "500106B"},
                 {"HospNum", "0000114"},
                 {"ItemID", "101"},
                 {"RequestDate", "2026-12-05 08:05:00"}});
    menu.tmrPrepaid_Timer();
    EXPECT_TRUE(menu.cmdPrepaid->isVisibleTo(&menu));
    EXPECT_TRUE(menu.txtPrepaid->isVisibleTo(&menu));
    EXPECT_EQ(menu.txtPrepaid->text(), " Prepaid Requests");
    EXPECT_EQ(menu.cmdPrepaid->toolTip(), "Prepaid Requests");
    // The prepaid timer is active again once the poll returns.
    EXPECT_TRUE(menu.tmrPrepaid->isActive()) << "enabled again after the poll";
    menu.cmdPrepaid->click();
    EXPECT_EQ(opened, QStringList({"frmPrepaidRequest"}));

    // Marking every request printed leaves none waiting, so the next poll hides both controls.
    data.connection().execute("UPDATE tbNucPrepaidRequest SET PrintStatus = 1");
    menu.tmrPrepaid_Timer();
    EXPECT_FALSE(menu.cmdPrepaid->isVisibleTo(&menu));
    EXPECT_FALSE(menu.txtPrepaid->isVisibleTo(&menu));
}

TEST_F(MainWindowTest, AFailingPollIsReportedOnceAndTheAlertsKeepPolling)
{
    frmMainMenu &menu = openAs("");
    // Any text passes; the failure's message must come with the critical icon.
    ui.expectMessageStartingWith("").withIcon(ui::Icon::Critical);
    // Makes a statement fail during the next poll.
    db::failNthStatement(1);
    menu.tmrPrepaid_Timer();
    ui.verify();
    EXPECT_TRUE(menu.tmrPrepaid->isActive()) << "the prepaid timer comes back after a failed poll";

    // A second failure straight after is within the same spell, so no new box appears.
    db::failNthStatement(1);
    menu.tmrPrepaid_Timer();
    EXPECT_EQ(ui.messages().size(), 1) << "the same spell of failures is not reported twice";

    // A poll that succeeds ends the spell.
    db::clearStatementFault();
    menu.tmrPrepaid_Timer();
    ui.expectMessageStartingWith("");
    // The next failure starts a new spell and is reported again, making two boxes in all.
    db::failNthStatement(1);
    menu.tmrPrepaid_Timer();
    db::clearStatementFault();
    EXPECT_EQ(ui.messages().size(), 2) << "reported again after a poll succeeded";
}

} // namespace
