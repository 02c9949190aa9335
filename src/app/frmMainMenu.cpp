// The program's main window.
#include "app/frmMainMenu.h"

#include "app/BirthdayGreeting.h"
#include "app/Housekeeping.h"
#include "app/MainWindowPictures.h"
#include "app/SideBarDispatch.h"
#include "core/Globals.h"
#include "core/RightsGate.h"
#include "platform/agent/PaintInStrips.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <exception>
#include <functional>

// Outside any namespace: the resources of a static library are registered by name.
static void initMainWindowResources()
{
    // Registers the compiled "mainwindow" resources, which picture() and the work area's
    // ":/mainwindow/background.svg" read.
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

using mainwindow::FormPointer;
using mainwindow::picture;

// Icon resource `number` of the side-bar.
QPixmap iconResource(int number)
{
    // Side-bar icons are numbered resources, so the group's icon base plus the item index picks
    // one: base 20, item 2 gives "icons/22".
    return picture(QStringLiteral("icons/%1").arg(number), QSize(32, 32));
}

// The work area: the window's background picture on the pane's light ground. The picture is rendered
// once (again only when the screen's pixel ratio changes), and a repaint (the alert ticker's, the
// flashing button's) copies back only the part it covers. It paints all of itself, so nothing beneath
// it is painted first.
class WorkArea : public QWidget
{
public:
    explicit WorkArea(QWidget *parent)
        : QWidget(parent)
    {
        // Qt does not clear the widget before paintEvent, which is sound only because paintArea
        // fills every rectangle it is given.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The ground and the part of the picture within `area`, on a painter set up as one on the area.
    void paintArea(QPainter &painter, const QRect &area)
    {
        // The picture is 620 x 535 pixels; centred in the room the window gives it.
        const QSize size(620, 535);
        const qreal ratio = devicePixelRatioF();
        // The SVG is rasterised on the first paint and again only after the pixel ratio changes,
        // as on a move to another screen. At ratio 2 the pixmap is 1240 x 1070 device pixels but
        // still lays out as 620 x 535.
        if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
            m_picture = QPixmap(size * ratio);
            m_picture.setDevicePixelRatio(ratio);
            m_picture.fill(Qt::transparent);
            QPainter onPicture(&m_picture);
            QSvgRenderer(QStringLiteral(":/mainwindow/background.svg")).render(&onPicture, QRectF(QPointF(), size));
        }
        painter.fillRect(area, QColor(0xEE, 0xF2, 0xE6));
        // At 800 pixels wide the picture's left edge is (800 - 620) / 2 = 90; at 500 wide the
        // difference is negative, so qMax pins it at 0 and the right side is cut off.
        const QPoint at(qMax(0, (width() - size.width()) / 2), qMax(0, (height() - size.height()) / 2));
        agent::drawPictureWithin(painter, at, m_picture, area);
    }

    // The painting beneath the widgets that paint the work area under themselves.
    std::function<void(QPainter &, const QRect &)> backdrop()
    {
        // The lambda captures this, so it must not be called after the work area is destroyed; the
        // character and the alert ticker, both children of the window, receive it.
        return [this](QPainter &painter, const QRect &area) {
            paintArea(painter, area);
        };
    }

protected:
    // A strip at a time (see agent::paintInStrips): a balloon or the character leaving a part of the area
    // repaints many small rectangles.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        agent::paintInStrips(event->region(), [&](const QRect &strip) { paintArea(painter, strip); });
    }

private:
    QPixmap m_picture;
};

} // namespace

frmMainMenu::frmMainMenu()
    : ui::Form(Frame::MainWindow)
    , MainMenuBar(
          static_cast<ui::Form &>(*this), m_reports, [this] { btnCashEntry_Click(); },
          [this] { btnChargeEntry_Click(); })
    , MainWindowAlerts(static_cast<ui::Form &>(*this))
{
    initMainWindowResources();
    // Running the daily income report disables the pane elsewhere; this turns it back on when the
    // report ends. peek returns null while the pane has not been built, and nothing is done then.
    connect(&m_reports, &ReportsMenu::dailyIncomeFinished, this, [this] {
        if (QFrame *pane = picMainMenu.peek()) {
            pane->setEnabled(true);
        }
    });
}

frmMainMenu::~frmMainMenu() = default;

// ---------------------------------------------------------------------------------------------
// Design state

void frmMainMenu::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Visual Corvane - Isotrace"));
    // Precondition: the content given to setupUi is the QMainWindow of a Frame::MainWindow form.
    auto *shell = static_cast<QMainWindow *>(content);
    auto *central = new QWidget(shell);
    central->setObjectName(QStringLiteral("MainArea"));
    shell->setCentralWidget(central);
    // The window filters its central widget's events, so each resize reaches eventFilter and lays
    // the panes out again.
    central->installEventFilter(this);
    // Room for the tallest group (six items) under its button and the groups below it.
    central->setMinimumSize(ui::toPixels(11940), ui::toPixels(7400));
    // Designed client area: 11940 x 7590 twips.
    shell->resize(ui::toPixels(11940), ui::toPixels(7590));

    // Order matters: the group pane and the work area must exist before the polls and the
    // character, and buildCharacter below reads Picture1 as the WorkArea bound in buildWorkArea.
    buildMenuBar(shell);
    buildGroupPane(central);
    buildWorkArea(central);
    buildPolls(content);

    auto *status = StatusBar1.bind(new ui::StatusBar(shell));
    shell->setStatusBar(status);
    status->addPanel(ui::StatusBar::TextPanel, 4800);
    status->addPanel(ui::StatusBar::TextPanel, 2000);
    status->addPanel(ui::StatusBar::DatePanel, 1500);
    status->addPanel(ui::StatusBar::TimePanel, 1300);
    // Only the greeting panel starts hidden; CheckBirthday shows it when there is a greeting.
    status->setPanelVisible(2, false);

    // The character paints the work area beneath itself, so its showing repaints it alone.
    auto *workArea = static_cast<WorkArea *>(Picture1.get());
    buildCharacter(workArea, content, workArea->backdrop());
}

void frmMainMenu::buildGroupPane(QWidget *central)
{
    auto *pane = picMainMenu.bind(new QFrame(central));
    pane->setAutoFillBackground(true);
    ui::setBackColor(pane, mainwindow::PaneColor);
    // While the cash/charge panel is open the pane is disabled; its captions stay readable.
    QPalette disabled = pane->palette();
    disabled.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x50, 0x50, 0x50));
    pane->setPalette(disabled);
    ui::setTwipsGeometry(pane, 0, 0, SideBar::PaneWidth, 7590);

    // Each array gets only element 0 here; CreateGroupButtons later loads the others from it.
    cmdMainMenu = std::make_unique<ui::ControlArray<QPushButton>>(pane, QStringLiteral("cmdMainMenu"));
    fltSubMenu = std::make_unique<ui::ControlArray<ui::FlatButton>>(pane, QStringLiteral("fltSubMenu"));
    lblSubMenus = std::make_unique<ui::ControlArray<QLabel>>(pane, QStringLiteral("lblSubMenus"));

    QPushButton *group = cmdMainMenu->adopt(0, new QPushButton(pane));
    group->setFont(QFont(QStringLiteral("Tahoma"), 8));
    group->setFocusPolicy(Qt::TabFocus);
    // As wide as the pane, which would cut a wider button's edge.
    ui::setTwipsGeometry(group, 0, 0, qMin(SideBar::GroupButtonWidth, SideBar::PaneWidth), SideBar::GroupButtonHeight);

    ui::FlatButton *item = fltSubMenu->adopt(0, new ui::FlatButton(pane));
    item->setBackColor(mainwindow::PaneColor);
    item->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ui::setTwipsGeometry(item, SideBar::ItemLeft, 540, SideBar::ItemWidth, 555);
    // The item and its caption stay hidden until LayoutSubMenu fills them for a group.
    item->hide();

    QLabel *caption = lblSubMenus->adopt(0, new QLabel(pane));
    QFont labelFont(QStringLiteral("Tahoma"), 8);
    labelFont.setBold(true);
    caption->setFont(labelFont);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setForeColor(caption, 0xFFFFFF);
    ui::setTwipsGeometry(caption, SideBar::LabelLeft, 1125, SideBar::LabelWidth, SideBar::LabelHeight);
    caption->hide();

    cmdMainMenu->on(&QPushButton::clicked,
                    [this](int index, bool) { ui::runHandler(this, [&] { cmdMainMenu_Click(index); }); });
    fltSubMenu->on(&ui::FlatButton::Click,
                   [this](int index) { ui::runHandler(this, [&] { fltSubMenu_Click(index); }); });
    fltSubMenu->on(&ui::FlatButton::MouseMove, [this](int index, int button, int shift, int x, int y) {
        ui::runHandler(this, [&] { fltSubMenu_MouseMove(index, button, shift, x, y); });
    });
}

void frmMainMenu::buildWorkArea(QWidget *central)
{
    auto *workArea = new WorkArea(central);
    QWidget *area = Picture1.bind(workArea);
    ui::setTwipsGeometry(area, SideBar::PaneWidth, 0, 9255, 8055);

    // The cash/charge panel, hidden until the side-bar's "Charge Entry" shows it.
    auto *panel = Frame2.bind(new QFrame(area));
    panel->setAutoFillBackground(true);
    ui::setBackColor(panel, mainwindow::PanelGrey);
    ui::setTwipsGeometry(panel, 0, 1320, 2295, 1725);
    auto *border = Shape1.bind(new QFrame(panel));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::setTwipsGeometry(border, 0, 0, 2295, 1725);
    struct PanelButton
    {
        ui::Control<ui::FlatButton> &control;
        const char *caption;
        const char *picture;
        int top;
        void (frmMainMenu::*handler)();
    };
    // Tops 60, 600 and 1140 with a height of 510 leave a 30-twip gap between the three buttons on
    // the panel.
    const PanelButton buttons[] = {
        {btnCashEntry, " Cash Entry", "cash", 60, &frmMainMenu::btnCashEntry_Click},
        {btnChargeEntry, " Charge Entry", "charge", 600, &frmMainMenu::btnChargeEntry_Click},
        {FlatBttn5, " Back to Main Menu", "back", 1140, &frmMainMenu::FlatBttn5_Click},
    };
    for (const PanelButton &b : buttons) {
        ui::FlatButton *button = b.control.bind(new ui::FlatButton(panel));
        button->setFont(QFont(QStringLiteral("Times New Roman"), 10));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCaption(QString::fromLatin1(b.caption));
        button->setPicture(picture(QString::fromLatin1(b.picture), QSize(28, 28)));
        ui::setTwipsGeometry(button, 60, b.top, 2190, 510);
        // ui::guarded wraps the member handler, so a click reaches it through the same guard used
        // elsewhere on the window.
        connect(button, &ui::FlatButton::Click, this, ui::guarded(this, b.handler));
    }
    panel->hide();

    // The alert ticker paints the work area beneath it itself, so its steps repaint it alone.
    buildAlerts(area, this, workArea->backdrop());
}

bool frmMainMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched->objectName() == QLatin1String("MainArea")) {
        layoutPanes();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == Label1.peek()) {
        ui::runHandler(this, [this] { Label1_DblClick(); });
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && lblSubMenus
               && watched->objectName().startsWith(lblSubMenus->name() + QLatin1Char('_'))) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *caption = static_cast<QWidget *>(watched);
        // Captions are named "<array name>_<index>", so "lblSubMenus_3" gives index 3.
        const int index = watched->objectName().mid(lblSubMenus->name().size() + 1).toInt();
        ui::FlatButton *button = fltSubMenu->element(index);
        // A release counts as a click only when it is the left button, inside the caption, and the
        // caption's button is visible and enabled, so a hidden or disabled item cannot run through
        // its caption.
        if (mouse->button() == Qt::LeftButton && caption->rect().contains(mouse->position().toPoint()) && button
            && button->isVisible() && button->isEnabled()) {
            ui::runHandler(this, [this, index] { fltSubMenu_Click(index); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// The group pane runs the window's whole height; the work area takes the rest. The group buttons
// are stacked again, so those below the selected group stay on the pane's bottom edge.
void frmMainMenu::layoutPanes()
{
    QFrame *pane = picMainMenu.peek();
    QWidget *area = Picture1.peek();
    // Resize events can come before the pane and the work area are bound; nothing is laid out
    // then.
    if (!pane || !area) {
        return;
    }
    const QWidget *central = pane->parentWidget();
    const int height = ui::toTwips(central->height());
    ui::setTwipsGeometry(pane, 0, 0, SideBar::PaneWidth, height);
    ui::setTwipsGeometry(area, SideBar::PaneWidth, 0, ui::toTwips(central->width()) - SideBar::PaneWidth, height);
    // The buttons are restacked only once every group button has been loaded, since
    // StackGroupButtons indexes all GroupCount of them.
    if (cmdMainMenu && cmdMainMenu->exists(SideBar::GroupCount - 1)) {
        StackGroupButtons(m_currentGroup);
    }
}

// ---------------------------------------------------------------------------------------------
// Load

void frmMainMenu::Form_Load()
{
    beginPolls();
    // A failure here is shown and loading goes on.
    reportAndContinue([this] { loadCharacter(); });

    Timer1->start();
    tmrCheckDeposit->start();
    // Each check runs once right away, so the first result does not wait a whole timer interval.
    tmrCheckDeposit_Timer();
    Timer1_Timer();
    tmrGetDischargeNotice_Timer();

    layoutPanes();
    BuildGroupButtons();

    // The group starts at 0, and cmdMainMenu_Click ignores the group already selected, so it is
    // set to 4 first; clicking 0 then actually stacks the buttons and builds group 0's items.
    m_currentGroup = 4;
    cmdMainMenu_Click(0);

    auto *status = StatusBar1.get();
    status->setPanelText(1,
                         QStringLiteral("CurrentUser Name: ") + QStringLiteral(" (") + gSession->employeecode()
                             + QStringLiteral(")  ") + gSession->employeename());

    if (gSession->Connected()) {
        CheckBirthday();
        status->setPanelText(2, m_greetingText);
        btnCommunication->hide();
        // Removing revoked data can throw; the error is reported and the rest of the load still
        // runs.
        reportAndContinue([] { Housekeeping::deleteRevokedData(*gSession->sqlconnection()); });
        tmrChkPendingRequests_Timer();
        tmrPrepaid_Timer();
        tmrGetDischargeNotice_Timer();
    }
}

void frmMainMenu::reportAndContinue(const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        ui::message(QString::fromUtf8(e.what()), ui::Buttons::OK, ui::Icon::Critical);
    }
}

void frmMainMenu::CheckBirthday()
{
    // Cleared first, so a query that throws leaves no greeting and the panel stays hidden.
    m_greetingText.clear();
    reportAndContinue([this] {
        m_greetingText
            = BirthdayGreeting::greetingFor(*gSession->sqlconnection(), gSession->employeecode(), platform::today());
    });
    if (!m_greetingText.isEmpty()) {
        StatusBar1->setPanelVisible(2, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Group pane and side-bar

void frmMainMenu::BuildGroupButtons()
{
    QStringList captions;
    for (const SideBarGroup &group : SideBar::groups()) {
        captions << group.caption;
    }
    CreateGroupButtons(captions);
}

void frmMainMenu::CreateGroupButtons(const QStringList &captions)
{
    // Every button is aligned to element 0's left edge. The tops set here are provisional, because
    // StackGroupButtons places them again whenever a group is chosen.
    const int left = ui::twipsLeft((*cmdMainMenu)(0));
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton *button = (*cmdMainMenu)(i);
        ui::setTwipsLeft(button, left);
        ui::setTwipsTop(button, ui::twipsTop(button) + i * SideBar::GroupButtonHeight);
        button->setVisible(true);
        button->setText(captions[i]);
        // Each pass loads the next element, so the array always holds one button beyond the one
        // just set.
        cmdMainMenu->load(i + 1);
    }
    // Element 0 was created in buildGroupPane; this loads 1 to MaxItems - 1 so that any group's
    // items fit.
    for (int i = 1; i < SideBar::MaxItems; ++i) {
        fltSubMenu->load(i);
        lblSubMenus->load(i);
    }
    // The caption under a side-bar button is part of the item: a click on it runs the item too.
    for (int i = 0; i < SideBar::MaxItems; ++i) {
        QLabel *caption = (*lblSubMenus)(i);
        caption->installEventFilter(this);
        caption->setCursor(Qt::PointingHandCursor);
    }
}

void frmMainMenu::cmdMainMenu_Click(int index)
{
    // A click on the group already open changes nothing.
    if (index == m_currentGroup) {
        return;
    }
    m_currentGroup = index;
    StackGroupButtons(index);
    BuildSubMenu();
}

void frmMainMenu::StackGroupButtons(int group)
{
    const int h = ui::twipsHeight((*cmdMainMenu)(0));
    // The tops come from SideBar: the groups up to the selected one stack from the top, and those
    // after it sit against the pane's bottom edge, leaving the gap between them for the items.
    const QList<int> tops = SideBar::groupButtonTops(group, h, ui::twipsHeight(picMainMenu.get()));
    for (int j = 0; j < SideBar::GroupCount; ++j) {
        ui::setTwipsTop((*cmdMainMenu)(j), tops[j]);
    }
}

void frmMainMenu::BuildSubMenu()
{
    // An index with no group leaves the side-bar as it was.
    const SideBarGroup *group = SideBar::group(m_currentGroup);
    if (!group) {
        return;
    }
    m_iconBase = group->iconBase;
    QStringList captions;
    QStringList toolTips;
    for (const SideBarItem &item : group->items) {
        captions << item.caption;
        toolTips << item.toolTip;
    }
    LayoutSubMenu(captions);
    SetSubMenuToolTips(toolTips);
}

void frmMainMenu::LayoutSubMenu(const QStringList &captions)
{
    // Items are placed below the selected group button, at SideBar::itemTop of its top.
    const int selectedTop = ui::twipsTop((*cmdMainMenu)(m_currentGroup));
    ui::FlatButton *first = (*fltSubMenu)(0);
    for (int i = 0; i < captions.size(); ++i) {
        ui::FlatButton *button = (*fltSubMenu)(i);
        QLabel *label = (*lblSubMenus)(i);
        const int y = SideBar::itemTop(selectedTop, i);
        button->setFont(QFont(QStringLiteral("Ms Sans Serif")));
        ui::setTwipsHeight(button, SideBar::ItemHeight);
        ui::setTwipsWidth(button, ui::twipsWidth(first));
        ui::setTwipsLeft(button, ui::twipsLeft(first));
        label->setText(captions[i]);
        // Each caption's top is its button's top plus the first button's height, so the caption
        // sits directly under its icon.
        ui::setTwipsTop(label, y + ui::twipsHeight(first));
        ui::setTwipsTop(button, y);
        button->setPicture(iconResource(m_iconBase + i));
        button->setVisible(true);
        label->setVisible(true);
    }
    // Items beyond the group's count are hidden: after a six-item group, a four-item group hides
    // items 4 and 5.
    for (int i = int(captions.size()); i < SideBar::MaxItems; ++i) {
        (*fltSubMenu)(i)->hide();
        (*lblSubMenus)(i)->hide();
    }
}

void frmMainMenu::SetSubMenuToolTips(const QStringList &toolTips)
{
    // Tool tips are set only for the group's items; hidden items keep their old ones.
    for (int i = 0; i < toolTips.size(); ++i) {
        (*fltSubMenu)(i)->setToolTip(toolTips[i]);
    }
}

void frmMainMenu::fltSubMenu_MouseMove(int index, int button, int shift, int x, int y)
{
    Q_UNUSED(button)
    Q_UNUSED(shift)
    Q_UNUSED(x)
    Q_UNUSED(y)
    // Cursor resource 101: a pointing hand, its hot spot at the finger tip.
    (*fltSubMenu)(index)->setCursor(QCursor(picture(QStringLiteral("cursor101"), QSize(32, 32)), 11, 1));
}

void frmMainMenu::fltSubMenu_Click(int index)
{
    RunSubMenu(index);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void frmMainMenu::withSubMenuDisabled(int index, const std::function<void()> &action)
{
    struct Reenable
    {
        ui::FlatButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable {(*fltSubMenu)(index)};
    reenable.button->setEnabled(false);
    action();
}

void frmMainMenu::RunSubMenu(int index)
{
    const SideBarItem *item = SideBar::item(m_currentGroup, index);
    // An index past the group's items gives no item, and a refused right runs nothing; the window
    // passes itself as the host.
    if (item && RightsGate::admits(item->rightsId)) {
        SideBarDispatch::run(item->action, index, *this);
    }
}

// ---------------------------------------------------------------------------------------------
// Cash/charge panel

void frmMainMenu::showCashChargePanel()
{
    Frame2->show();
    // The whole group pane is disabled while the panel is open; the palette set in buildGroupPane
    // keeps its captions readable.
    picMainMenu->setEnabled(false);
}

void frmMainMenu::closeCashChargePanel()
{
    Frame2->hide();
    picMainMenu->setEnabled(true);
    (*fltSubMenu)(1)->setEnabled(true);
}

void frmMainMenu::btnCashEntry_Click()
{
    // The hourglass is declared first, so it is destroyed last: the panel closes and the button
    // comes back before the pointer is restored.
    FormPointer hourglass(this, Qt::WaitCursor);
    struct Restore
    {
        frmMainMenu *menu;
        ~Restore()
        {
            menu->closeCashChargePanel();
            menu->btnCashEntry->setEnabled(true);
        }
    } restore {this};
    btnCashEntry->setEnabled(false);
    WindowOpenings::open("frmListCashComm", &MainMenuTargets::frmListCashComm);
}

void frmMainMenu::btnChargeEntry_Click()
{
    FormPointer hourglass(this, Qt::WaitCursor);
    struct Restore
    {
        frmMainMenu *menu;
        ~Restore()
        {
            menu->closeCashChargePanel();
            menu->btnChargeEntry->setEnabled(true);
        }
    } restore {this};
    // Disabled while the charge entry's search and dialogs run, so it cannot be started twice.
    btnChargeEntry->setEnabled(false);
    OpenOPDChargeEntry();
}

void frmMainMenu::FlatBttn5_Click()
{
    // Only closes the panel; no window opens.
    closeCashChargePanel();
}
