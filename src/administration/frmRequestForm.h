// One prepaid request: its patient as the prepaid list filled it in, the exams still to be done under
// it, and its request form printed straight to the printer, after which the request is marked printed.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmRequestForm : public ui::Form
{
    Q_OBJECT

public:
    frmRequestForm();

    // Set by the caller before the window loads (before its first box is filled): the request's reference and its
    // patient's admission or visit number.
    void setCSNumber(const QString &number) { m_csNumber = number; }
    void setIdNumber(const QString &number) { m_idNumber = number; }

    ui::Control<QLabel> lblHeader {this, "lblHeader"};
    ui::Control<QGroupBox> fraPatient {this, "fraPatient"};
    ui::Control<ui::TextBox> txtAdmNum {this, "txtAdmNum"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtAge {this, "txtAge"};
    ui::Control<ui::TextBox> txtPatientName {this, "txtPatientName"};
    ui::Control<ui::TextBox> txtSex {this, "txtSex"};
    ui::Control<ui::TextBox> txtRoomNum {this, "txtRoomNum"};
    ui::Control<ui::TextBox> txtRoomClass {this, "txtRoomClass"};
    ui::Control<ui::TextBox> txtCSNum {this, "txtCSNum"};
    ui::Control<ui::TextBox> txtRefNum {this, "txtRefNum"};
    ui::Control<ui::TextBox> txtPhysician {this, "txtPhysician"};
    ui::Control<QGroupBox> fraAddress {this, "fraAddress"};
    ui::Control<ui::TextBox> txtHouse {this, "txtHouse"};
    ui::Control<ui::TextBox> txtBarangay {this, "txtBarangay"};
    ui::Control<ui::TextBox> txtZipCode {this, "txtZipCode"};
    ui::Control<QPushButton> cmdTown {this, "cmdTown"};
    ui::Control<ui::TextBox> txtTown {this, "txtTown"};
    ui::Control<QGroupBox> fraExams {this, "fraExams"};
    ui::Control<ui::FlexGrid> grdRequests {this, "grdRequests"};
    ui::Control<QPushButton> cmdPrint {this, "cmdPrint"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;

private:
    void LoadRequestForm();
    void FormatRequestGrid();

    QString m_csNumber;
    QString m_idNumber;
};
