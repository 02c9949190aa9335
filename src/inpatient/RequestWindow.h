// What the request windows share: the patient's and the hospital's frames, the requesting doctor's
// boxes, the charge grid with its package button and total, the save buttons and the exit question,
// the save through RequestSave and the charge slip through ChargeSlipPrint. A window derives from it
// and gives its design, its grid rules, its loads and what its mode saves and prints.
#pragma once

#include "catalogue/PackageTarget.h"
#include "catalogue/UnusedPackageItem.h"
#include "inpatient/CashPatient.h"
#include "inpatient/ChargeGrid.h"
#include "inpatient/ChargeSlipPrint.h"
#include "inpatient/RequestSave.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <optional>

class RequestWindow
    : public ui::Form
    , public PackageTarget
{
    Q_OBJECT

public:
    // What differs between the request windows' designs.
    struct Design
    {
        QString caption;
        QString banner;
        QString legend;
        // A doctor code typed into the code box and not looked up is looked up before a save: a
        // known one becomes the request's doctor, an unknown one is refused, and an emptied box
        // leaves the request its doctor.
        bool checksTypedDoctorCode = false;
        // The success message names the slip number on its own line below the saved message (else
        // after it, on the same line).
        bool slipNumberOnSecondLine = false;
        // The first line's Department editor opens when the window is first shown.
        bool opensLineEditor = true;
        // The window has Save and Print beside Save.
        bool printsSlip = true;
        ChargeSlipPrint::Output slipOutput = ChargeSlipPrint::Output::Printer;
    };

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
    // The cash modes: the receipt's total in both total boxes, "##,###.00", the format the gross
    // keeps as lines are keyed.
    void showReceiptTotal(Money total);
    void InitPackageGrid();
    void ComputeGrossTotal();

    void cmdSave_Click();
    void cmdSavePrint_Click();
    void cmdClose_Click();
    void cmdDoctor_Click();
    void cmdPackage_Click();
    void txtDoctor_KeyPress(int &keyAscii);
    void txtDoctorID_KeyPress(int &keyAscii);

    // The requesting doctor's code a save sends now.
    QString requestingDoctorCode() const { return m_doctorCode; }
    // The requesting doctor the load or a caller names: its code (and its name, where given) in the
    // boxes and as the request's doctor.
    void setRequestingDoctor(const QString &code, const QString &name);
    // A cash caller's patient in the patient boxes (the first box written loads the window): blood
    // type, company and weight empty, the receipt's doctor the one shown and saved.
    void fillCashPatient(const CashPatient &patient);
    // Kept as named members of the window; nothing in this program reads them.
    bool Saved() const { return m_saved; }
    QString ChargeSlipNumber() const { return m_chargeSlipNumber; }

    // PackageTarget: the package picker adds charge lines and un-used items.
    void addPackageLine(const ChargeLine &line) override;
    void addUnusedPackageItem(const UnusedPackageItem &item) override;
    void enablePackageSave() override;

protected:
    explicit RequestWindow(Design design);

    // The grid rules of the window (called once per load, while the controls are built).
    virtual ChargeGrid::Rules gridRules() = 0;
    // The save's mode, the number the window was opened for and what else the mode takes.
    virtual void prepareSave(RequestSave::Request &request) = 0;
    // The slip's number, the ward's remarks and the requesting nurse, as the window's mode has them.
    virtual void prepareSlip(ChargeSlipPrint::Slip &slip) = 0;

    void setupUi(QWidget *content) override;
    // A window's own frame below the charge lines, and its own buttons before Save; none by default.
    virtual void addFrames(QWidget *content, QVBoxLayout *layout);
    virtual void addButtons(QWidget *content, QHBoxLayout *row);
    void Form_Unload(int &cancel) override;
    void Form_Activate() override;

    // What a window's load shows of an admission opened through the person lookup.
    struct ShownAdmission
    {
        QString accountNumber;
        QString roomClassID; // the class the admission record gives its room
    };
    // Opens the admission through the person lookup and fills the patient's and the hospital's boxes
    // and the requesting doctor (the attending doctor) from it; nullopt, with nothing filled, when the
    // admission is not found.
    std::optional<ShownAdmission> showAdmission(const QString &idNum);

    void enableSaves();

    QString m_doctorCode;
    QString m_chargeSlipNumber;
    QDateTime m_serverTime;
    bool m_exitQuestion = false;
    bool m_saved = false;

private:
    // The request's lines become rows, billing and stock postings under one charge slip (the save).
    void SaveRequest();
    // Prints the charge slip of the request just saved; answers the PDF file it went to (empty when a
    // printer took it or the viewer showed it), or nothing when it could not be printed (the failure is
    // reported).
    std::optional<QString> PrintChargeSlip();
    // The saved message, with the slip's place on a second line when given.
    void announceSaved(const QString &slipPlace = QString());
    // A doctor found by a box or the button becomes the request's doctor, shown as `name`.
    void acceptDoctor(const QString &code, const QString &name);
    // A doctor code typed into the code box and not looked up is looked up as Enter would; false, with
    // a message, when no doctor was taken.
    bool commitTypedDoctorCode();
    // The doctor search of the code box; its message when the user closed the list (`cancelled`).
    bool searchDoctorCode(bool *cancelled = nullptr);

    const Design m_design;
    // What the last save says: its charge slip, or the receipt a cash save is filed under.
    QString m_savedMessage;
    QPointer<ChargeGrid> m_chargeGrid;
    QList<UnusedPackageItem> m_unusedPackageItems;
    // A code typed into the code box since a doctor was last taken.
    bool m_doctorCodeTyped = false;
    // The Department editor has been opened once since the load.
    bool m_entryStarted = false;
};
