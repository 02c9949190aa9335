// The main window's alerts.
#include "app/MainWindowAlerts.h"

#include "app/DischargeAnnouncement.h"
#include "app/MainWindowPictures.h"
#include "app/PendingAlert.h"
#include "app/PollScheduler.h"
#include "app/WindowOpenings.h"
#include "core/Globals.h"
#include "platform/agent/AgentControl.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RepaintTransport.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QDir>

using mainwindow::picture;

// m_window is declared before every Control member, so it is bound before their default
// initializers take its address; moving a control above it would hand that control an unbound
// reference.
MainWindowAlerts::MainWindowAlerts(ui::Form &window)
    : m_window(window)
{ }

MainWindowAlerts::~MainWindowAlerts() = default;

// Of the controls built here only the communication button is left visible; the ticker, the
// prepaid pair, the deposit button and Label2 start hidden until a poll shows them.
void MainWindowAlerts::buildAlerts(QWidget *area, QObject *filter, ui::TickerLabel::Backdrop backdrop)
{
    ui::Form *w = &m_window;
    auto *communication = btnCommunication.bind(new ui::FlatButton(area));
    communication->setPicture(picture(QStringLiteral("pending"), QSize(30, 30)));
    communication->setAutoFillBackground(true);
    communication->setBackColor(PendingAlert::LightColor);
    communication->setForeColor(mainwindow::AlertRed);
    // The communication and deposit buttons share left 8430 and size 540 twips, stacked at tops
    // 210 and 810, one 600-twip step apart.
    ui::setTwipsGeometry(communication, 8430, 210, 540, 540);
    QObject::connect(communication, &ui::FlatButton::Click, w, ui::guarded(w, [this] { btnCommunication_Click(); }));

    auto *ticker = Label1.bind(new ui::TickerLabel(area));
    ticker->setFont(QFont(QStringLiteral("Courier New"), 11));
    ui::setForeColor(ticker, mainwindow::AlertRed);
    ticker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ticker->setWholeText(PendingAlert::tickerText());
    ticker->setBackdrop(std::move(backdrop));
    // The width 3915 - 120 = 3795 twips from left 4650 puts the ticker's right edge at 8445, 15
    // twips past the communication button's left edge of 8430, so the two overlap.
    ui::setTwipsGeometry(ticker, 4650, 510, 3915 - 120, 255);
    // Its right end lies under the button, as a label lies under the window's buttons.
    ticker->stackUnder(communication);
    ticker->installEventFilter(filter);
    ticker->hide();

    auto *prepaid = cmdPrepaid.bind(new QPushButton(area));
    prepaid->setIcon(QIcon(picture(QStringLiteral("prepaid"), QSize(28, 28))));
    prepaid->setIconSize(QSize(28, 28));
    prepaid->setToolTip(QStringLiteral("Prepaid Requests"));
    ui::setTwipsGeometry(prepaid, 30, 210, 615, 495);
    QObject::connect(prepaid, &QPushButton::clicked, w, ui::guarded(w, [this] { cmdPrepaid_Click(); }));
    prepaid->hide();

    auto *prepaidText = txtPrepaid.bind(new QLineEdit(QStringLiteral(" Prepaid Requests"), area));
    prepaidText->setReadOnly(true);
    prepaidText->setFocusPolicy(Qt::NoFocus);
    prepaidText->setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette colours = prepaidText->palette();
    colours.setColor(QPalette::Base, ui::vbColor(mainwindow::PrepaidPink));
    colours.setColor(QPalette::Text, Qt::black);
    prepaidText->setPalette(colours);
    ui::setTwipsGeometry(prepaidText, 660, 240, 1425, 360);
    prepaidText->hide();

    // The deposit alert: shown by the deposit check while open deposits exist.
    auto *deposit = btnDepositComm.bind(new ui::FlatButton(area));
    deposit->setPicture(picture(QStringLiteral("deposit"), QSize(30, 30)));
    deposit->setBackColor(PendingAlert::LightColor);
    ui::setTwipsGeometry(deposit, 8430, 810, 540, 540);
    QObject::connect(deposit, &ui::FlatButton::Click, w, ui::guarded(w, [this] { btnDepositComm_Click(); }));
    deposit->hide();
    // Label2 is made hidden, and nothing in this file shows it again.
    Label2.bind(new QLabel(area))->hide();
}

// The character lives in the work area, never over the alerts and the ticker at its top.
void MainWindowAlerts::buildCharacter(QWidget *area, QObject *parent, agent::CharacterPart::Backdrop backdrop)
{
    m_agent = new agent::AgentControl(area, parent);
    m_agent->setBackdrop(std::move(backdrop));
    m_agent->setObjectName(QStringLiteral("Agent1"));
    // These five controls are all built by buildAlerts, so it must run before this call or the
    // list holds nulls.
    m_agent->setKeepClear(
        {Label1.get(), btnCommunication.get(), btnDepositComm.get(), cmdPrepaid.get(), txtPrepaid.get()});
    // Reset so that AgentCharacter answers null until loadCharacter runs, even after an earlier
    // build.
    m_character = nullptr;
    QObject::connect(m_agent, &agent::AgentControl::Click, &m_window,
                     ui::guarded(&m_window, [this](const QString &characterId) { Agent1_Click(characterId); }));
}

void MainWindowAlerts::buildPolls(QObject *parent)
{
    // The Display callbacks are the scheduler's only way to touch the window: each one maps one
    // alert state onto the controls built in buildAlerts, so buildAlerts must run first.
    PollScheduler::Display display;
    display.pendingShown = [this](bool on) {
        btnCommunication->setVisible(on);
        Label1->setVisible(on);
    };
    display.pendingFlash = [this](quint32 color) {
        ui::showBackColorNow(btnCommunication.get(), color);
    };
    display.pendingTicker = [this](const QString &caption) {
        Label1->setText(caption);
    };
    display.pendingTogether = [this](const std::function<void()> &steps) {
        // The steps run while this RepaintTogether is alive, so the flash and ticker steps that
        // fall due on the same tick happen inside one scope.
        ui::RepaintTogether together(&m_window);
        steps();
    };
    display.prepaidShown = [this](bool waiting) {
        cmdPrepaid->setVisible(waiting);
        txtPrepaid->setVisible(waiting);
    };
    display.depositsShown = [this](bool waiting) {
        btnDepositComm->setVisible(waiting);
    };
    display.dischargeNoticesWaiting = [this] {
        // A notice found before loadCharacter, or while the window is not loaded, is not
        // announced; the next discharge poll tries again.
        if (agent::Character *character = AgentCharacter()) {
            DischargeAnnouncement::play(*character);
        }
    };
    // The scheduler makes its eight timers in its constructor; binding them below under the design
    // names makes them the window's timer controls.
    m_polls = new PollScheduler(&m_window, parent, std::move(display));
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

void MainWindowAlerts::beginPolls()
{
    // The three polling timers already run from buildPolls, so a poll that fires before this call
    // has no connection; its logic_error is caught by PollFailures and shown as a failure. begin
    // also resets the flash, the ticker and the failure flags.
    m_polls->begin(gSession->sqlconnection(), gRevenueID);
}

void MainWindowAlerts::loadCharacter()
{
    // The character file is looked up beside the program's executable.
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("merlin.acs"));
    m_character = &m_agent->load(QStringLiteral("merlin"), file);
}

agent::Character *MainWindowAlerts::AgentCharacter() const
{
    // The QPointer turns null once the agent control is deleted, so a stale m_character is never
    // handed out.
    return m_window.isLoaded() && m_agent ? m_character : nullptr;
}

void MainWindowAlerts::suspendPendingAlert()
{
    if (!m_window.isLoaded()) {
        return;
    }
    // Only the flash stops; the ticker keeps typing until setPendingAlert decides.
    m_polls->suspendPending();
    btnCommunication->setEnabled(false);
}

void MainWindowAlerts::setPendingAlert(bool on)
{
    if (!m_window.isLoaded()) {
        return;
    }
    // showPending starts or stops both animations and sets the button's and ticker's visibility;
    // enabling follows the same flag.
    m_polls->showPending(on);
    btnCommunication->setEnabled(on);
}

void MainWindowAlerts::tmrChkPendingRequests_Timer()
{
    // Each named timer handler only forwards to the scheduler, so calling it does the same work as
    // the timer firing.
    m_polls->pollPendingRequests();
}

void MainWindowAlerts::tmrPending_Timer()
{
    m_polls->flashPending();
}

void MainWindowAlerts::Timer1_Timer()
{
    m_polls->tickPending();
}

void MainWindowAlerts::tmrGetDischargeNotice_Timer()
{
    m_polls->pollDischargeNotices();
}

void MainWindowAlerts::tmrPrepaid_Timer()
{
    m_polls->pollPrepaidRequests();
}

void MainWindowAlerts::tmrCheckDeposit_Timer()
{
    m_polls->checkDeposit();
}

void MainWindowAlerts::btnCommunication_Click()
{
    btnCommunication->setEnabled(false);
    // The list enables the button again when it closes; without the list nothing else would.
    if (!WindowOpenings::open("frmNurseCommunication", &MainMenuTargets::frmNurseCommunication)) {
        btnCommunication->setEnabled(true);
    }
}

void MainWindowAlerts::Label1_DblClick()
{
    // Unlike the button, the double-click disables nothing, so there is nothing to re-enable when
    // the list is refused.
    WindowOpenings::open("frmNurseCommunication", &MainMenuTargets::frmNurseCommunication);
}

void MainWindowAlerts::Agent1_Click(const QString &characterId)
{
    // Clicks on any other character are ignored.
    if (characterId != QLatin1String("merlin")) {
        return;
    }
    MainMenuTargets &open = MainMenuTargets::program();
    // The discharge list is called directly, without the rights gate; only the clearance window
    // passes it, as "frmClearPatient" with an empty mode.
    if (open.frmDischargeNotice) {
        const DischargeChoice choice = open.frmDischargeNotice();
        if (choice.Valid) {
            MainMenuTargets::open(QStringLiteral("frmClearPatient"), QString(), open.frmClearPatient, choice.IdNum);
        }
    } else {
        MainMenuTargets::notAvailable();
    }
    // The poll runs at once after the click, so if notices are still waiting the character
    // announces them again now rather than at the next 30-second tick.
    tmrGetDischargeNotice_Timer();
}

void MainWindowAlerts::cmdPrepaid_Click()
{
    WindowOpenings::open("frmPrepaidRequest", &MainMenuTargets::frmPrepaidRequest);
}

void MainWindowAlerts::btnDepositComm_Click()
{
    WindowOpenings::open("frmListDeposits", &MainMenuTargets::frmListDeposits);
}
