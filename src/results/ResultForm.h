// The frame every result form is built on: the patient, hospital and doctor boxes, the result date,
// the buttons, and what they do: the opening in each mode and status, Save, Save/Print, Print, Edit,
// Clear, Revoke, Close, the doctor look-ups, the key rules and F5 for the symbol picker. A result
// form is this frame with its own technical-report and result boxes and its ResultFormConfig.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/value/Value.h"
#include "results/ResultFormConfig.h"
#include "results/ResultStore.h"

#include <QLabel>
#include <QPushButton>

class QGroupBox;
class QVBoxLayout;
class ResultOpening;

namespace ui {
class MultiLineTextBox;
class TabControl;
} // namespace ui

class ResultForm : public ui::Form
{
    Q_OBJECT

public:
    // Set by the exam list's loader before the show; back to "" when the window unloads, so no
    // opening keeps an earlier one's request.
    QString PatientType;
    QString RequestNum;
    QString RefNum;
    QString ItemCode;
    QString NurseRequestNum;
    // A save has committed since the window opened.
    bool IsSaved = false;

    const ResultFormConfig &config() const { return m_config; }

    // Fills the window from what the loader read and sets the state of its mode: a new entry, a
    // saved result to view and edit (mode "R"), or a saved result to revoke (mode "C").
    void open(const ResultOpening &opening, const QString &requestNum);

    ui::Control<QLabel> lblTitle {this, "lblTitle"};
    ui::Control<ui::TextBox> txtPName {this, "txtPName"};
    ui::Control<ui::TextBox> txtAddress {this, "txtAddress"};
    ui::Control<ui::TextBox> txtAccountName {this, "txtAccountName"};
    ui::Control<ui::TextBox> txtBDate {this, "txtBDate"};
    ui::Control<ui::TextBox> txtAge {this, "txtAge"};
    ui::Control<ui::TextBox> txtSex {this, "txtSex"};
    ui::Control<ui::TextBox> txtWeight {this, "txtWeight"};
    ui::Control<ui::TextBox> txtHeight {this, "txtHeight"};
    ui::Control<QPushButton> cmdBrowse1 {this, "cmdBrowse1"};
    ui::Control<ui::TextBox> txtRequestingDrCode {this, "txtRequestingDrCode"};
    ui::Control<QPushButton> cmdBrowse2 {this, "cmdBrowse2"};
    ui::Control<ui::TextBox> txtRequestingDr {this, "txtRequestingDr"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtCaseNum {this, "txtCaseNum"};
    ui::Control<ui::TextBox> txtRoomID {this, "txtRoomID"};
    ui::Control<ui::TextBox> txtExamDate {this, "txtExamDate"};
    ui::Control<ui::DatePicker> DtResultDate {this, "DtResultDate"};
    ui::Control<QLabel> lblProcedure {this, "lblProcedure"};
    ui::Control<ui::FlatButton> btnSave {this, "btnSave"};
    ui::Control<ui::FlatButton> btnSavePrint {this, "btnSavePrint"};
    ui::Control<ui::FlatButton> btnRevoke {this, "btnRevoke"};
    ui::Control<ui::FlatButton> btnEdit {this, "btnEdit"};
    ui::Control<ui::FlatButton> btnPrint {this, "btnPrint"};
    ui::Control<ui::FlatButton> btnClear {this, "btnClear"};
    ui::Control<ui::FlatButton> btnClose {this, "btnClose"};

    void btnSave_Click();
    void btnSavePrint_Click();
    void btnPrint_Click();
    void btnEdit_Click();
    void btnClear_Click();
    void btnClose_Click();
    void btnRevoke_Click();
    // The first doctor's look-up (attending doctor or cardiologist) and the requesting doctor's.
    void cmdBrowse1_Click();
    void cmdBrowse2_Click();

protected:
    explicit ResultForm(ResultFormConfig config);

    void setupUi(QWidget *content) final;
    void Form_Load() override;
    void setVisible(bool visible) override;
    // The close box asks as Close does before a result not saved is thrown away.
    void closeEvent(QCloseEvent *event) override;

    // The form's own boxes of the "Technical Report" frame, and its result boxes below it.
    virtual void setupTechnicalReport(QGroupBox *frame) = 0;
    virtual void setupResultArea(QWidget *content, QVBoxLayout *layout) = 0;
    // A tab of a result text: one multi-line box in Courier New with a vertical scroll bar.
    static ui::MultiLineTextBox *addTextPage(ui::TabControl *tabs, const QString &caption,
                                             ui::Control<ui::MultiLineTextBox> &control);
    // After the frame's load defaults (result date, case-number prefix, load texts).
    virtual void formLoaded() { }
    // A control's text as the save sends it, and a saved value shown in a control. Text boxes,
    // multi-line boxes, labels and the date picker are the frame's; a form with other controls
    // answers for them.
    virtual QString fieldText(const QString &control);
    virtual void setField(const QString &control, const Value &value);

    // A control of the loaded window by name; throws when the window has none.
    QWidget *control(const QString &name);

private:
    void enableControls(const QStringList &controls, bool enabled);
    void wireKeys();
    void boxKeyPress(const QString &box, int &keyAscii);
    void boxKeyDown(const QString &box, int &keyCode, int shift);
    void insertSymbol(const QString &box);
    void lookUpDoctor(const QString &codeBox, const QString &nameBox);
    void focusBox(const QString &box);
    ResultStore::Request storedRequest() const;
    // What the entry boxes and the result date hold; kept at the opening and at each committed save,
    // so Close can tell whether anything typed since is not saved.
    QStringList entryTexts();
    void keepEntries();
    // True when the window may close: nothing typed is unsaved, or the user chose to discard it.
    bool discardAsked();
    // Save's steps; false when nothing was saved.
    bool save();

    ResultFormConfig m_config;
    // Set by open(): the show puts the caret at the end of the first box's text.
    bool m_placeCaret = false;
    QStringList m_keptEntries;
};
