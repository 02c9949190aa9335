// The discharge notice list: the wards' notices with whether the department has cleared each patient,
// and the choice of one patient for clearance. While it is open the announcing character is stopped
// and hidden; when it closes, the notices still waiting decide whether the character shows.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <QLabel>
#include <QPushButton>

class frmDischargeNotice : public ui::Form
{
    Q_OBJECT

public:
    frmDischargeNotice();

    // Read after the window closed. IdNum: the admission number chosen with Select ("" after Close).
    // Valid: true only when Select chose a patient with no pending requests.
    const QString &IdNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    ui::Control<QLabel> lblHeader {this, "lblHeader"};
    ui::Control<ui::ListView> lvwRequest {this, "lvwRequest"};
    ui::Control<QLabel> lblLegend {this, "lblLegend"};
    ui::Control<QLabel> imgOpen {this, "imgOpen"};
    ui::Control<QLabel> lblOpen {this, "lblOpen"};
    ui::Control<QLabel> imgClear {this, "imgClear"};
    ui::Control<QLabel> lblClear {this, "lblClear"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdSelect_Click();
    void lvwRequest_DblClick();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    bool HasPendingRequests(const QString &idNum);

    QString m_idNum;
    bool m_valid = false;
};
