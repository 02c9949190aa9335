// The in-patient request window: one admitted patient's details, the requesting doctor and the
// charge lines of one request, in the regular, ward-request and cash-basis modes.
#pragma once

#include "catalogue/PackageTarget.h"
#include "catalogue/UnusedPackageItem.h"
#include "inpatient/ChargeGrid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/value/Money.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

class frmRequest
    : public ui::Form
    , public PackageTarget
{
    Q_OBJECT

public:
    frmRequest();

    // Members a caller sets before the window loads (each returns to its default when it unloads).
    QString PatientType; // "I"
    bool CashBasis = false; // cash-basis mode: paid at the cashier under CashOrNum
    QString PatIdNum; // the admission number
    QString CashOrNum; // the official receipt number (cash basis)
    bool NurseCommnunication = false; // ward-request mode
    QString NursingRemarks; // the ward's remarks (printed on the charge slip)
    QString RequestingNurse; // the employee id of the nurse who made the ward request
    QString PatientClass; // the room class as the caller knows it; the load sets it from the admission
    QString Classification; // the ward request's classification, sent with the ward-exam query

    ui::Control<QLabel> lblBanner {this, "lblBanner"};
    ui::Control<QGroupBox> fraPatient {this, "fraPatient"};
    ui::Control<QGroupBox> fraHospital {this, "fraHospital"};
    ui::Control<ui::TextBox> txtLname {this, "txtLname"};
    ui::Control<ui::TextBox> txtFname {this, "txtFname"};
    ui::Control<ui::TextBox> txtMname {this, "txtMname"};
    ui::Control<ui::TextBox> txtBDate {this, "txtBDate"};
    ui::Control<ui::TextBox> txtAge {this, "txtAge"};
    ui::Control<ui::TextBox> txtSex {this, "txtSex"};
    ui::Control<ui::TextBox> txtWeight {this, "txtWeight"};
    ui::Control<ui::TextBox> txtHeight {this, "txtHeight"};
    ui::Control<ui::TextBox> txtBloodType {this, "txtBloodType"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtAdmDate {this, "txtAdmDate"};
    ui::Control<ui::TextBox> txtRoom {this, "txtRoom"};
    ui::Control<ui::TextBox> txtDoctorID {this, "txtDoctorID"};
    ui::Control<ui::TextBox> txtDoctor {this, "txtDoctor"};
    ui::Control<QPushButton> cmdDoctor {this, "cmdDoctor"};
    ui::Control<ui::TextBox> txtCompany {this, "txtCompany"};
    ui::Control<QLabel> lblOrNum {this, "lblOrNum"};
    ui::Control<ui::TextBox> txtOrNo {this, "txtOrNo"};
    ui::Control<ui::TextBox> txtAmount {this, "txtAmount"};
    ui::Control<QGroupBox> fraExams {this, "fraExams"};
    ui::Control<ui::FlexGrid> grdPackage {this, "grdPackage"};
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};
    ui::Control<ui::ComboBox> cboEntry {this, "cboEntry"};
    ui::Control<ui::TextBox> txtGross {this, "txtGross"};
    ui::Control<QLabel> lblHelp {this, "lblHelp"};
    ui::Control<QLabel> lblLegend {this, "lblLegend"};
    ui::Control<QPushButton> cmdPackage {this, "cmdPackage"};
    ui::Control<QPushButton> cmdSave {this, "cmdSave"};
    ui::Control<QPushButton> cmdSavePrint {this, "cmdSavePrint"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    // The charge grid component over grdPackage (loads the window).
    ChargeGrid &chargeGrid();
    void InitPackageGrid();
    void ComputeGrossTotal();

    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdClose_Click();
    void cmdDoctor_Click();
    void cmdPackage_Click();
    void txtDoctor_KeyPress(int &KeyAscii);
    void txtDoctorID_KeyPress(int &KeyAscii);

    // What the load and the doctor searches left, for the save and the print.
    QString RequestingDoctorCode() const { return m_doctorCode; }
    QString AccountNumber() const { return m_accountNumber; }
    QString RoomClass() const { return m_roomClass; }
    Money CashTotal() const { return m_cashTotal; }
    bool ExitQuestion() const { return m_exitQuestion; }
    bool Saved() const { return m_saved; }
    QString ChargeSlipNumber() const { return m_chargeSlipNumber; }
    // The package items the patient does not use, saved with the request.
    QList<UnusedPackageItem> UnusedPackageItems() const { return m_unusedPackageItems; }

    // PackageTarget: the package picker adds charge lines and un-used items.
    void addPackageLine(const ChargeLine &line) override;
    void addUnusedPackageItem(const UnusedPackageItem &item) override;
    void enablePackageSave() override;

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    void Form_Activate() override;

private:
    // The request's lines become rows, billing and stock postings under one charge slip (the save).
    void SaveRequest();
    // Prints the charge slip of the request just saved.
    void PrintChargeSlip();

    void loadPatient();
    void loadRoomClass();
    void loadWardRequest();
    void loadCashReceipt();
    void enableSaves();

    QPointer<ChargeGrid> m_chargeGrid;
    QList<UnusedPackageItem> m_unusedPackageItems;
    QString m_doctorCode;
    QString m_accountNumber;
    QString m_roomClass;
    QString m_chargeSlipNumber;
    QDateTime m_serverTime;
    Money m_cashTotal;
    bool m_exitQuestion = false;
    bool m_saved = false;
    // The Department editor has been opened once since the load.
    bool m_entryStarted = false;
};
