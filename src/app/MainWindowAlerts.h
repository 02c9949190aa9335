// The main window's alerts: the pending ward-request button and its ticker, the prepaid requests, the
// deposit button, the discharge character and the polls behind them, with their handlers. The main
// window derives from it, so the alerts and their timers are controls of the window.
#pragma once

#include "outpatient/PendingRequestAlert.h"
#include "platform/agent/CharacterPart.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/TickerLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

class PollScheduler;

namespace agent {
class AgentControl;
class Character;
} // namespace agent

namespace ui {
class Form;
} // namespace ui

class MainWindowAlerts : public PendingRequestAlert
{
    // First: the controls below are the window's.
    ui::Form &m_window;

public:
    explicit MainWindowAlerts(ui::Form &window);
    ~MainWindowAlerts() override;

    // The alerts other windows switch (they act only while the main window is loaded):
    // the ward-request list, while it closes, first suspends the alert (flashing off, button disabled),
    // then sets it from its own count of pending requests: on shows and enables the button, flashes it
    // and types the ticker; off stops and hides both.
    void suspendPendingAlert() override;
    void setPendingAlert(bool on) override;
    // The character that announces discharge notices; null while the window is not loaded (the
    // character is deleted with the window's controls).
    agent::Character *AgentCharacter() const;

    ui::Control<ui::FlatButton> btnCommunication {&m_window, "btnCommunication"};
    ui::Control<ui::FlatButton> btnDepositComm {&m_window, "btnDepositComm"};
    ui::Control<QPushButton> cmdPrepaid {&m_window, "cmdPrepaid"};
    ui::Control<QLineEdit> txtPrepaid {&m_window, "txtPrepaid"};
    ui::Control<ui::TickerLabel> Label1 {&m_window, "Label1"};
    ui::Control<QLabel> Label2 {&m_window, "Label2"};

    // Timers (the poll scheduler's, under their design names).
    ui::Control<QTimer> tmrChkPendingRequests {&m_window, "tmrChkPendingRequests"};
    ui::Control<QTimer> tmrGetDischargeNotice {&m_window, "tmrGetDischargeNotice"};
    ui::Control<QTimer> tmrPrepaid {&m_window, "tmrPrepaid"};
    ui::Control<QTimer> tmrCheckDeposit {&m_window, "tmrCheckDeposit"};
    ui::Control<QTimer> tmrPending {&m_window, "tmrPending"};
    ui::Control<QTimer> tmrPendingButton {&m_window, "tmrPendingButton"};
    ui::Control<QTimer> Timer1 {&m_window, "Timer1"};
    ui::Control<QTimer> tmrPendingCaption {&m_window, "tmrPendingCaption"};

    void tmrChkPendingRequests_Timer();
    // Kept as a named handler of the window; nothing in this program calls it (the flash timer runs
    // PollScheduler::flashPending itself).
    void tmrPending_Timer();
    void Timer1_Timer();
    void tmrGetDischargeNotice_Timer();
    void tmrPrepaid_Timer();
    void tmrCheckDeposit_Timer();
    void btnCommunication_Click();
    void Label1_DblClick();
    void Agent1_Click(const QString &characterId);
    void cmdPrepaid_Click();
    void btnDepositComm_Click();

protected:
    // The alert controls in the work area (the ticker reports its double-click to `filter` and has the
    // work area's painting beneath it from `backdrop`), the character in the work area clear of them,
    // and the polls with their timers.
    void buildAlerts(QWidget *area, QObject *filter, ui::TickerLabel::Backdrop backdrop);
    void buildCharacter(QWidget *area, QObject *parent, agent::CharacterPart::Backdrop backdrop);
    void buildPolls(QObject *parent);
    // At load: the polls begin on the program's connection, and the character "merlin" is loaded.
    void beginPolls();
    void loadCharacter();

private:
    QPointer<agent::AgentControl> m_agent;
    agent::Character *m_character = nullptr;
    QPointer<PollScheduler> m_polls;
};
