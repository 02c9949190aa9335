// The cancellation window: one charged request line as the cancellation search filled it in, offered
// for cancellation when the laboratory consents and the operator holds the right.
#pragma once

#include "administration/RequestCancellation.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmCancellation : public ui::Form
{
    Q_OBJECT

public:
    frmCancellation();

    // Lays the lines grid out empty; the caller calls it before it binds the lines.
    void Init_Grid();

    // Set by the caller before the window loads (IdNum first: the opening gate reads it).
    QString IdNum; // the admission or visit number
    QString ExamCode; // the request's item code, kept only: the line cancelled is the grid's
    QString RevenueID;
    QString RequestNum; // finds the request line
    QString NurseRequestNum;

    // Read after the window closed: true when a cancellation ran to its end (the line revoked, or
    // refused because the account is closed or the line is no longer open), so the search starts
    // afresh; false after "E&xit" or a failure.
    bool Finished = false;

    ui::Control<QGroupBox> fraName {this, "fraName"};
    ui::Control<QGroupBox> fraHospital {this, "fraHospital"};
    ui::Control<QGroupBox> fraRequests {this, "fraRequests"};
    ui::Control<ui::TextBox> txtSname {this, "txtSname"};
    ui::Control<ui::TextBox> txtFname {this, "txtFname"};
    ui::Control<ui::TextBox> txtMname {this, "txtMname"};
    ui::Control<ui::TextBox> txtHospNo {this, "txtHospNo"};
    ui::Control<ui::TextBox> txtAdmNo {this, "txtAdmNo"};
    ui::Control<ui::TextBox> txtCSlip {this, "txtCSlip"};
    ui::Control<ui::TextBox> txtTransDate {this, "txtTransDate"};
    ui::Control<ui::TextBox> txtRoomID {this, "txtRoomID"};
    ui::Control<ui::FlexGrid> grdExams {this, "grdExams"};
    ui::Control<QLabel> lblHint {this, "lblHint"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    // The request the cancellation runs on: the boxes, the members and the current grid line.
    RequestCancellation::Request request();
    // Says how the cancellation ended (after its commit) and closes the window.
    void finish(RequestCancellation::Outcome outcome);
};
