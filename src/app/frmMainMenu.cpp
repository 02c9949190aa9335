// The program's main window.
#include "app/frmMainMenu.h"

#include "app/BirthdayGreeting.h"
#include "app/ChargeEntryDecision.h"
#include "app/DischargeAnnouncement.h"
#include "app/Housekeeping.h"
#include "app/Main.h"
#include "app/MainMenuBar.h"
#include "app/MainMenuTargets.h"
#include "app/MenuRights.h"
#include "app/PollScheduler.h"
#include "core/Globals.h"
#include "core/RightsGate.h"
#include "core/frmAccess.h"
#include "platform/agent/AgentControl.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <exception>

// Outside any namespace: the resources of a static library are registered by name.
static void initMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

// Colours (&HBBGGRR) of the design.
constexpr quint32 PaneColor = 0x79A696; // red 150, green 166, blue 121
constexpr quint32 PanelGrey = 0xC0C0C0;
constexpr quint32 AlertRed = 0x0000C0;
constexpr quint32 PrepaidPink = 0xFF80FF;

// An SVG of the program's resources drawn at a size in pixels.
QPixmap picture(const QString &name, const QSize &size)
{
    QSvgRenderer svg(QStringLiteral(":/mainwindow/%1.svg").arg(name));
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Icon resource `number` of the side-bar.
QPixmap iconResource(int number)
{
    return picture(QStringLiteral("icons/%1").arg(number), QSize(32, 32));
}

// The window's own pointer for as long as a scope runs (the hourglass of the main window only: the
// windows it opens keep their ordinary pointer).
class FormPointer
{
public:
    FormPointer(QWidget *window, Qt::CursorShape shape)
        : m_window(window)
    {
        m_window->setCursor(shape);
    }
    ~FormPointer() { m_window->unsetCursor(); }
    FormPointer(const FormPointer &) = delete;
    FormPointer &operator=(const FormPointer &) = delete;

private:
    QWidget *m_window;
};

// The work area: the window's background picture on the pane's light ground.
class WorkArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xEE, 0xF2, 0xE6));
        static QSvgRenderer background(QStringLiteral(":/mainwindow/background.svg"));
        // The picture is 620 x 535 pixels; centred in the room the window gives it.
        const QSize size(620, 535);
        const QPoint at(qMax(0, (width() - size.width()) / 2), qMax(0, (height() - size.height()) / 2));
        background.render(&painter, QRectF(at, size));
    }
};

} // namespace

frmMainMenu::frmMainMenu()
    : ui::Form(Frame::MainWindow)
{
    initMainWindowResources();
    connect(&m_reports, &ReportsMenu::dailyIncomeFinished, this, [this] {
        if (QFrame *pane = picMainMenu.peek()) {
            pane->setEnabled(true);
        }
    });
}

frmMainMenu::~frmMainMenu() = default;

MainMenuTargets &frmMainMenu::targets() const
{
    return MainMenuTargets::program();
}

// ---------------------------------------------------------------------------------------------
// Design state

void frmMainMenu::setupUi(QWidget *content)
{
    setWindowTitle(QStringLiteral("Visual Corvane - Isotrace"));
    auto *shell = static_cast<QMainWindow *>(content);
    auto *central = new QWidget(shell);
    central->setObjectName(QStringLiteral("MainArea"));
    shell->setCentralWidget(central);
    central->installEventFilter(this);
    // Room for the tallest group (six items) under its button and the groups below it.
    central->setMinimumSize(ui::toPixels(11940), ui::toPixels(7400));
    // Designed client area: 11940 x 7590 twips.
    shell->resize(ui::toPixels(11940), ui::toPixels(7590));

    MainMenuBar::build(*this, shell);
    buildGroupPane(central);
    buildWorkArea(central);
    buildPolls(content);

    auto *status = StatusBar1.bind(new ui::StatusBar(shell));
    shell->setStatusBar(status);
    status->addPanel(ui::StatusBar::TextPanel, 4800);
    status->addPanel(ui::StatusBar::TextPanel, 2000);
    status->addPanel(ui::StatusBar::DatePanel, 1500);
    status->addPanel(ui::StatusBar::TimePanel, 1300);
    status->setPanelVisible(2, false);

    // The character lives in the work area, never over the alerts and the ticker at its top.
    m_agent = new agent::AgentControl(Picture1.get(), content);
    m_agent->setObjectName(QStringLiteral("Agent1"));
    m_agent->setKeepClear(
        {Label1.get(), btnCommunication.get(), btnDepositComm.get(), cmdPrepaid.get(), txtPrepaid.get()});
    m_character = nullptr;
    connect(m_agent, &agent::AgentControl::Click, this, ui::guarded(this, &frmMainMenu::Agent1_Click));
}

void frmMainMenu::buildGroupPane(QWidget *central)
{
    auto *pane = picMainMenu.bind(new QFrame(central));
    pane->setAutoFillBackground(true);
    ui::setBackColor(pane, PaneColor);
    // While the cash/charge panel is open the pane is disabled; its captions stay readable.
    QPalette disabled = pane->palette();
    disabled.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x50, 0x50, 0x50));
    pane->setPalette(disabled);
    ui::setTwipsGeometry(pane, 0, 0, SideBar::PaneWidth, 7590);

    cmdMainMenu = std::make_unique<ui::ControlArray<QPushButton>>(pane, QStringLiteral("cmdMainMenu"));
    fltSubMenu = std::make_unique<ui::ControlArray<ui::FlatButton>>(pane, QStringLiteral("fltSubMenu"));
    lblSubMenus = std::make_unique<ui::ControlArray<QLabel>>(pane, QStringLiteral("lblSubMenus"));

    QPushButton *group = cmdMainMenu->adopt(0, new QPushButton(pane));
    group->setFont(QFont(QStringLiteral("Tahoma"), 8));
    group->setFocusPolicy(Qt::TabFocus);
    // As wide as the pane, which would cut a wider button's edge.
    ui::setTwipsGeometry(group, 0, 0, qMin(SideBar::GroupButtonWidth, SideBar::PaneWidth), SideBar::GroupButtonHeight);

    ui::FlatButton *item = fltSubMenu->adopt(0, new ui::FlatButton(pane));
    item->setBackColor(PaneColor);
    item->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ui::setTwipsGeometry(item, SideBar::ItemLeft, 540, SideBar::ItemWidth, 555);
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
    auto *area = Picture1.bind(new WorkArea(central));
    ui::setTwipsGeometry(area, SideBar::PaneWidth, 0, 9255, 8055);

    // The cash/charge panel, hidden until the side-bar's "Charge Entry" shows it.
    auto *panel = Frame2.bind(new QFrame(area));
    panel->setAutoFillBackground(true);
    ui::setBackColor(panel, PanelGrey);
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
        connect(button, &ui::FlatButton::Click, this, ui::guarded(this, b.handler));
    }
    panel->hide();

    // The alerts.
    auto *communication = btnCommunication.bind(new ui::FlatButton(area));
    communication->setPicture(picture(QStringLiteral("pending"), QSize(30, 30)));
    communication->setAutoFillBackground(true);
    communication->setBackColor(PendingAlert::LightColor);
    communication->setForeColor(AlertRed);
    ui::setTwipsGeometry(communication, 8430, 210, 540, 540);
    connect(communication, &ui::FlatButton::Click, this, ui::guarded(this, &frmMainMenu::btnCommunication_Click));

    auto *ticker = Label1.bind(new QLabel(area));
    ticker->setFont(QFont(QStringLiteral("Courier New"), 11));
    ui::setForeColor(ticker, AlertRed);
    ticker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setTwipsGeometry(ticker, 4650, 510, 3915 - 120, 255);
    ticker->installEventFilter(this);
    ticker->hide();

    auto *prepaid = cmdPrepaid.bind(new QPushButton(area));
    prepaid->setIcon(QIcon(picture(QStringLiteral("prepaid"), QSize(28, 28))));
    prepaid->setIconSize(QSize(28, 28));
    prepaid->setToolTip(QStringLiteral("Prepaid Requests"));
    ui::setTwipsGeometry(prepaid, 30, 210, 615, 495);
    connect(prepaid, &QPushButton::clicked, this, ui::guarded(this, &frmMainMenu::cmdPrepaid_Click));
    prepaid->hide();

    auto *prepaidText = txtPrepaid.bind(new QLineEdit(QStringLiteral(" Prepaid Requests"), area));
    prepaidText->setReadOnly(true);
    prepaidText->setFocusPolicy(Qt::NoFocus);
    prepaidText->setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette colours = prepaidText->palette();
    colours.setColor(QPalette::Base, ui::vbColor(PrepaidPink));
    colours.setColor(QPalette::Text, Qt::black);
    prepaidText->setPalette(colours);
    ui::setTwipsGeometry(prepaidText, 660, 240, 1425, 360);
    prepaidText->hide();

    // The deposit alert: shown by the deposit check while open deposits exist.
    auto *deposit = btnDepositComm.bind(new ui::FlatButton(area));
    deposit->setPicture(picture(QStringLiteral("deposit"), QSize(30, 30)));
    deposit->setBackColor(PendingAlert::LightColor);
    ui::setTwipsGeometry(deposit, 8430, 810, 540, 540);
    connect(deposit, &ui::FlatButton::Click, this, ui::guarded(this, &frmMainMenu::btnDepositComm_Click));
    deposit->hide();
    Label2.bind(new QLabel(area))->hide();
}

void frmMainMenu::buildPolls(QWidget *content)
{
    PollScheduler::Display display;
    display.pendingShown = [this](bool on) {
        btnCommunication->setVisible(on);
        Label1->setVisible(on);
    };
    display.pendingFlash = [this](quint32 color) {
        btnCommunication->setBackColor(color);
    };
    display.pendingTicker = [this](const QString &caption) {
        Label1->setText(caption);
    };
    display.prepaidShown = [this](bool waiting) {
        cmdPrepaid->setVisible(waiting);
        txtPrepaid->setVisible(waiting);
    };
    display.depositsShown = [this](bool waiting) {
        btnDepositComm->setVisible(waiting);
    };
    display.dischargeNoticesWaiting = [this] {
        if (m_character) {
            DischargeAnnouncement::play(*m_character);
        }
    };
    m_polls = new PollScheduler(this, content, std::move(display));
    using T = PollScheduler::Timer;
    tmrChkPendingRequests.bind(m_polls->timer(T::PendingRequests));
    tmrGetDischargeNotice.bind(m_polls->timer(T::DischargeNotices));
    tmrPrepaid.bind(m_polls->timer(T::PrepaidRequests));
    tmrCheckDeposit.bind(m_polls->timer(T::CheckDeposit));
    tmrPending.bind(m_polls->timer(T::PendingFlash));
    tmrPendingButton.bind(m_polls->timer(T::PendingButton));
    Timer1.bind(m_polls->timer(T::PendingTicker));
    tmrPendingCaption.bind(m_polls->timer(T::PendingCaption));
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
        const int index = watched->objectName().mid(lblSubMenus->name().size() + 1).toInt();
        ui::FlatButton *button = fltSubMenu->element(index);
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
    if (!pane || !area) {
        return;
    }
    const QWidget *central = pane->parentWidget();
    const int height = ui::toTwips(central->height());
    ui::setTwipsGeometry(pane, 0, 0, SideBar::PaneWidth, height);
    ui::setTwipsGeometry(area, SideBar::PaneWidth, 0, ui::toTwips(central->width()) - SideBar::PaneWidth, height);
    if (cmdMainMenu && cmdMainMenu->exists(SideBar::GroupCount - 1)) {
        StackGroupButtons(m_currentGroup);
    }
}

// ---------------------------------------------------------------------------------------------
// Load

void frmMainMenu::Form_Load()
{
    m_polls->begin(gSession->sqlconnection(), gRevenueID);

    reportAndContinue([this] {
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("merlin.acs"));
        m_character = &m_agent->load(QStringLiteral("merlin"), file);
    });

    Timer1->start();
    tmrCheckDeposit->start();
    tmrCheckDeposit_Timer();
    Timer1_Timer();
    tmrGetDischargeNotice_Timer();

    layoutPanes();
    BuildGroupButtons();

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
    const int left = ui::twipsLeft((*cmdMainMenu)(0));
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton *button = (*cmdMainMenu)(i);
        ui::setTwipsLeft(button, left);
        ui::setTwipsTop(button, ui::twipsTop(button) + i * SideBar::GroupButtonHeight);
        button->setVisible(true);
        button->setText(captions[i]);
        cmdMainMenu->load(i + 1);
    }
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
    const QList<int> tops = SideBar::groupButtonTops(group, h, ui::twipsHeight(picMainMenu.get()));
    for (int j = 0; j < SideBar::GroupCount; ++j) {
        ui::setTwipsTop((*cmdMainMenu)(j), tops[j]);
    }
}

void frmMainMenu::BuildSubMenu()
{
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
        ui::setTwipsTop(label, y + ui::twipsHeight(first));
        ui::setTwipsTop(button, y);
        button->setPicture(iconResource(m_iconBase + i));
        button->setVisible(true);
        label->setVisible(true);
    }
    for (int i = int(captions.size()); i < SideBar::MaxItems; ++i) {
        (*fltSubMenu)(i)->hide();
        (*lblSubMenus)(i)->hide();
    }
}

void frmMainMenu::SetSubMenuToolTips(const QStringList &toolTips)
{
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

bool frmMainMenu::granted(const QString &rightsId)
{
    return RightsGate::admits(rightsId);
}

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
    if (!item || !granted(item->rightsId)) {
        return;
    }
    const auto run = sideBarActions().find(item->action);
    if (run != sideBarActions().end()) {
        run->second(*this, index);
    }
}

const std::map<SideBarAction, frmMainMenu::SideBarRun> &frmMainMenu::sideBarActions()
{
    // A window of the targets table (by its class name), shown as it is.
    const auto opens = [](const char *name, std::function<void()> MainMenuTargets::*target) -> SideBarRun {
        return [name, target](frmMainMenu &window, int) {
            MainMenuTargets::open(QString::fromLatin1(name), QString(), window.targets().*target);
        };
    };
    // The same, with the item's button disabled until the window closes.
    const auto opensDisabled = [](const char *name, std::function<void()> MainMenuTargets::*target) -> SideBarRun {
        return [name, target](frmMainMenu &window, int index) {
            window.withSubMenuDisabled(
                index, [&] { MainMenuTargets::open(QString::fromLatin1(name), QString(), window.targets().*target); });
        };
    };
    using A = SideBarAction;
    using W = frmMainMenu;
    static const std::map<SideBarAction, SideBarRun> table {
        {A::Assessment,
         [opensDisabled](W &window, int index) {
             FormPointer hourglass(&window, Qt::WaitCursor);
             opensDisabled("frmAssessment", &MainMenuTargets::frmAssessment)(window, index);
         }},
        {A::ChargeEntry,
         [](W &window, int) {
             window.Frame2->show();
             window.picMainMenu->setEnabled(false);
         }},
        {A::InPatientRequest,
         [](W &window, int index) {
             window.withSubMenuDisabled(index, [&] { window.openListPatient(true); });
         }},
        {A::CsrRequest, opensDisabled("frmCSEntry", &MainMenuTargets::frmCSEntry)},
        {A::PharmacyRequest, opensDisabled("frmPHEntry", &MainMenuTargets::frmPHEntry)},
        {A::ResultEntry,
         [](W &window, int) {
             window.openRequestMaster();
         }},
        {A::ResultInquiry,
         [](W &window, int) {
             window.openResultMaster(QStringLiteral("R"));
         }},
        {A::ResultCancellation,
         [](W &window, int) {
             window.openResultMaster(QStringLiteral("C"));
         }},
        {A::RequestCancellation, opens("frmCancelRequest", &MainMenuTargets::frmCancelRequest)},
        {A::ReprintChargeSlip, opens("frmRePrint", &MainMenuTargets::frmRePrint)},
        {A::AssessmentStatus, opens("frmAssessmentStatus", &MainMenuTargets::frmAssessmentStatus)},
        {A::PatientLedger, opens("frmPatientLedger", &MainMenuTargets::frmPatientLedger)},
        {A::WalkInMasterFile, opens("frmWalkInMaster", &MainMenuTargets::frmWalkInMaster)},
        {A::BuildFile,
         [](W &window, int) {
             window.openBuildFile();
         }},
        {A::TransactionReport,
         [](W &window, int) {
             window.m_reports.TransactionReport();
         }},
        {A::MonthlyReport,
         [](W &window, int) {
             ui::popupMenu(window.mnuMonthlyReport.get());
         }},
        {A::StatisticalReport,
         [](W &window, int) {
             window.m_reports.StatisticalReport();
         }},
        {A::DailyIncomeReport,
         [](W &window, int) {
             ui::popupMenu(window.mnuDailyIncomeReport.get());
         }},
        {A::CancelledProcedures,
         [](W &window, int) {
             window.m_reports.CancelledProcedures();
         }},
        {A::NuclearExams,
         [](W &window, int) {
             window.m_reports.NuclearExams();
         }},
        {A::QuitApplication,
         [](W &window, int) {
             if (ui::message(QStringLiteral("Are you sure you want to exit the program?"), ui::Buttons::YesNo,
                             ui::Icon::Question, QStringLiteral("Message"))
                 == ui::Answer::Yes) {
                 window.mnuExitTalaga_Click();
             }
         }},
        {A::LogOff,
         [](W &window, int) {
             window.mnuLogOff_Click();
         }},
        {A::UserSettings,
         [](W &window, int) {
             window.ShowUserSettings();
         }},
    };
    return table;
}

// The operator's gate, both parts asked every time.
void frmMainMenu::openBuildFile()
{
    const bool administration = gSession->PasswordDeptCode() == QLatin1String("00");
    const bool buildFileRight = gSession->HAVE_RIGHTS(QStringLiteral("A"));
    if (administration && buildFileRight) {
        MainMenuTargets::open(QStringLiteral("frmBuildFile"), QString(), targets().frmBuildFile);
    } else {
        ui::message(QStringLiteral("Access Denied!"), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Restriction"));
    }
}

void frmMainMenu::openRequestMaster()
{
    const QString mode = QStringLiteral("R");
    MainMenuTargets::open(QStringLiteral("frmRequestMaster"), mode, targets().frmRequestMaster, mode);
}

void frmMainMenu::openResultMaster(const QString &formMode)
{
    MainMenuTargets::open(QStringLiteral("frmResultMaster"), formMode, targets().frmResultMaster, formMode);
}

void frmMainMenu::openListPatient(bool enableSearchKind)
{
    MainMenuTargets::open(QStringLiteral("frmListPatient"), QString(), targets().frmListPatient, enableSearchKind);
}

void frmMainMenu::OpenOPDChargeEntry()
{
    MainMenuTargets &open = targets();
    // The request window's right comes first: a refused user is asked for no visit.
    if (!RightsGate::admitsWindow(QStringLiteral("frmOutRequest"))) {
        return;
    }
    // Nothing is asked of the user while the request window it leads to is not there.
    if (!open.frmOutRequest || !open.outPatientSearch) {
        MainMenuTargets::notAvailable();
        return;
    }
    const std::optional<OutPatientVisit> visit = open.outPatientSearch();
    if (!visit) {
        return;
    }
    switch (ChargeEntryDecision::decide(visit->BillingDate, visit->InvoiceNumber, visit->LateCharges)) {
    case ChargeEntryDecision::Outcome::OpenRequest: {
        OutRequestOpening opening;
        opening.IdNumber = visit->IdNumber;
        open.frmOutRequest(opening);
        break;
    }
    case ChargeEntryDecision::Outcome::ClosedBill:
        ui::message(ChargeEntryDecision::closedBillText(), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Closed Bill"));
        break;
    case ChargeEntryDecision::Outcome::Nothing:
        break;
    }
}

void frmMainMenu::ShowUserSettings()
{
    if (gSession->checkusersettings()) {
        MainMenuTargets::open(QStringLiteral("frmUserRights"), QString(), targets().frmUserRights);
        return;
    }
    ui::message(QStringLiteral("Invalid Password"), ui::Buttons::OK, ui::Icon::Critical);
    gSession->checkusersettings();
}

// ---------------------------------------------------------------------------------------------
// Cash/charge panel

void frmMainMenu::closeCashChargePanel()
{
    Frame2->hide();
    picMainMenu->setEnabled(true);
    (*fltSubMenu)(1)->setEnabled(true);
}

void frmMainMenu::btnCashEntry_Click()
{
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
    MainMenuTargets::open(QStringLiteral("frmListCashComm"), QString(), targets().frmListCashComm);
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
    btnChargeEntry->setEnabled(false);
    OpenOPDChargeEntry();
}

void frmMainMenu::FlatBttn5_Click()
{
    closeCashChargePanel();
}

// ---------------------------------------------------------------------------------------------
// Polling and alerts

void frmMainMenu::suspendPendingAlert()
{
    if (!isLoaded()) {
        return;
    }
    m_polls->suspendPending();
    btnCommunication->setEnabled(false);
}

void frmMainMenu::setPendingAlert(bool on)
{
    if (!isLoaded()) {
        return;
    }
    m_polls->showPending(on);
    btnCommunication->setEnabled(on);
}

void frmMainMenu::tmrChkPendingRequests_Timer()
{
    m_polls->pollPendingRequests();
}

void frmMainMenu::tmrPending_Timer()
{
    m_polls->flashPending();
}

void frmMainMenu::Timer1_Timer()
{
    m_polls->tickPending();
}

void frmMainMenu::tmrGetDischargeNotice_Timer()
{
    m_polls->pollDischargeNotices();
}

void frmMainMenu::tmrPrepaid_Timer()
{
    m_polls->pollPrepaidRequests();
}

void frmMainMenu::tmrCheckDeposit_Timer()
{
    m_polls->checkDeposit();
}

void frmMainMenu::btnCommunication_Click()
{
    btnCommunication->setEnabled(false);
    // The list enables the button again when it closes; without the list nothing else would.
    if (!MainMenuTargets::open(QStringLiteral("frmNurseCommunication"), QString(), targets().frmNurseCommunication)) {
        btnCommunication->setEnabled(true);
    }
}

void frmMainMenu::Label1_DblClick()
{
    MainMenuTargets::open(QStringLiteral("frmNurseCommunication"), QString(), targets().frmNurseCommunication);
}

void frmMainMenu::Agent1_Click(const QString &characterId)
{
    if (characterId != QLatin1String("merlin")) {
        return;
    }
    MainMenuTargets &open = targets();
    if (open.frmDischargeNotice) {
        const DischargeChoice choice = open.frmDischargeNotice();
        if (choice.Valid) {
            MainMenuTargets::open(QStringLiteral("frmClearPatient"), QString(), open.frmClearPatient, choice.IdNum);
        }
    } else {
        MainMenuTargets::notAvailable();
    }
    tmrGetDischargeNotice_Timer();
}

void frmMainMenu::cmdPrepaid_Click()
{
    MainMenuTargets::open(QStringLiteral("frmPrepaidRequest"), QString(), targets().frmPrepaidRequest);
}

void frmMainMenu::btnDepositComm_Click()
{
    MainMenuTargets::open(QStringLiteral("frmListDeposits"), QString(), targets().frmListDeposits);
}

// ---------------------------------------------------------------------------------------------
// Menu bar

void frmMainMenu::menuItem(QAction *item, const std::function<void()> &action)
{
    if (granted(MenuRights::rightsId(item->objectName()))) {
        action();
    }
}

void frmMainMenu::mnuAssessment_Click()
{
    MainMenuTargets::open(QStringLiteral("frmAssessment"), QString(), targets().frmAssessment);
}

void frmMainMenu::mnuOPDCashEntry_Click()
{
    btnCashEntry_Click();
}

void frmMainMenu::mnuOPDChargeEntry_Click()
{
    btnChargeEntry_Click();
}

void frmMainMenu::mnuInRequest_Click()
{
    openListPatient(false);
}

void frmMainMenu::mnuResultEntry_Click()
{
    openRequestMaster();
}

void frmMainMenu::mnuResultEditing_Click()
{
    openResultMaster(QStringLiteral("R"));
}

void frmMainMenu::mnuResultCancellation_Click()
{
    openResultMaster(QStringLiteral("C"));
}

void frmMainMenu::mnuCancellation_Click()
{
    MainMenuTargets::open(QStringLiteral("frmCancelRequest"), QString(), targets().frmCancelRequest);
}

void frmMainMenu::mnuReprintChargeSlip_Click()
{
    MainMenuTargets::open(QStringLiteral("frmRePrint"), QString(), targets().frmRePrint);
}

void frmMainMenu::mnuAssessmentStatus_Click()
{
    MainMenuTargets::open(QStringLiteral("frmAssessmentStatus"), QString(), targets().frmAssessmentStatus);
}

void frmMainMenu::mnuLedger_Click()
{
    MainMenuTargets::open(QStringLiteral("frmPatientLedger"), QString(), targets().frmPatientLedger);
}

void frmMainMenu::mnuWalkIn_Click()
{
    MainMenuTargets::open(QStringLiteral("frmWalkInMaster"), QString(), targets().frmWalkInMaster);
}

void frmMainMenu::mnuBuildFile_Click()
{
    departmentPasswordGate(QStringLiteral("frmNuclearChargesBuildFile"), targets().frmNuclearChargesBuildFile);
}

void frmMainMenu::mnuReceivableEntry_Click()
{
    departmentPasswordGate(QStringLiteral("frmReceivableSearch"), targets().frmReceivableSearch);
}

void frmMainMenu::departmentPasswordGate(const QString &window, const std::function<void()> &target)
{
    if (frmAccess::askDepartmentPassword()) {
        MainMenuTargets::open(window, QString(), target);
    } else {
        ui::message(QStringLiteral("invalid Password."), ui::Buttons::OK, ui::Icon::Critical);
    }
}

void frmMainMenu::mnuVerification_Click()
{
    MainMenuTargets::open(QStringLiteral("frmVerification"), QString(), targets().frmVerification);
}

void frmMainMenu::mnuLogOff_Click()
{
    LogOff();
}

void frmMainMenu::mnuExitTalaga_Click()
{
    // Other windows still open ask their exit questions first; a refusal keeps the program running.
    ui::FormRegistry::unloadAll();
}
