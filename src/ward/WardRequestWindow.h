// The ward request window: the pharmacy and the central-supply request windows are this one design,
// each with its kind. The user chooses a confined patient or an out-patient, types the request's lines
// into the entry grid and saves them into the nursing station's log book.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/TextBox.h"
#include "ward/WardPatientSelection.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <optional>

class WardEntryGrid;
struct WardRequestKind;

class WardRequestWindow : public ui::Form
{
    Q_OBJECT

public:
    // The indexes of optType and cmdMedOption.
    enum { OptOpdPatients = 1, OptConfinedPatients = 2 };
    enum { CmdSave = 0, CmdCancel = 1, CmdDelete = 2 };

    ui::Control<ui::TextBox> txtPName {this, "txtPName"};
    ui::Control<ui::TextBox> txtHospNum {this, "txtHospNum"};
    ui::Control<ui::TextBox> txtIdNum {this, "txtIdNum"};
    ui::Control<ui::TextBox> txtRoomNo {this, "txtRoomNo"};
    ui::Control<ui::TextBox> txtAgeSex {this, "txtAgeSex"};
    ui::OptionGroup optType {this, QStringLiteral("optType")};
    ui::ControlArray<QPushButton> cmdMedOption {this, QStringLiteral("cmdMedOption")};
    // The central-supply window's frame around the grid; the pharmacy window has none.
    ui::Control<QGroupBox> fmeItemList {this, "fmeItemList"};
    ui::Control<ui::FlexGrid> mshflexEntry {this, "mshflexEntry"};
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};
    ui::Control<QLabel> lblMessage {this, "lblMessage"};

    const WardRequestKind &kind() const { return m_kind; }
    // The patient the lines are for, once one was accepted.
    const std::optional<WardPatient> &patient() const { return m_patient; }

    // Enter in the name box chooses a patient of the selected kind.
    void txtPName_KeyPress(int &keyAscii);
    // A confined patient through the imaging lookup, an out-patient through the out-patient
    // search: true when one was accepted. A refused patient leaves no patient and a locked grid.
    bool SelectConfinedPatient();
    bool SelectOpdPatient();
    // Save, Cancel and Delete.
    void cmdMedOption_Click(int index);

protected:
    explicit WardRequestWindow(const WardRequestKind &kind);

    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    bool take(const WardPatientSelection::Outcome &outcome);
    void showPatient(const WardPatient &patient);
    // Locked: nothing can be typed into the grid, and Save waits for a patient.
    void lockEntry(bool locked);
    bool entryLocked() const;
    void SaveRequest();

    const WardRequestKind &m_kind;
    std::optional<WardPatient> m_patient;
    QPointer<WardEntryGrid> m_entry;
};
