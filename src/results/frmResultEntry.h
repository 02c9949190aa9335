// The general result form: the result of an imaging procedure with its technical report, clinical
// history, consultation report, conclusion and interpretation; printed as NucResult.rpt.
#pragma once

#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabControl.h"
#include "results/ResultForm.h"

class frmResultEntry : public ResultForm
{
    Q_OBJECT

public:
    frmResultEntry();

    // What the general form is on the result-form frame.
    static ResultFormSpec design();

    ui::Control<ui::TextBox> txtAttendingDrCode {this, "txtAttendingDrCode"};
    ui::Control<ui::TextBox> txtAttendingDr {this, "txtAttendingDr"};
    ui::Control<ui::TextBox> txtRadiopharmaceutical {this, "txtRadiopharmaceutical"};
    ui::Control<ui::TextBox> txtDose {this, "txtDose"};
    ui::Control<ui::TextBox> txtRoute {this, "txtRoute"};
    ui::Control<ui::TextBox> txtProjections {this, "txtProjections"};
    ui::Control<ui::TabControl> SSTab1 {this, "SSTab1"};
    ui::Control<ui::MultiLineTextBox> txtClinicalHistory {this, "txtClinicalHistory"};
    ui::Control<ui::MultiLineTextBox> txtConsultation {this, "txtConsultation"};
    ui::Control<ui::MultiLineTextBox> txtConclusion {this, "txtConclusion"};
    ui::Control<ui::MultiLineTextBox> txtRemarks {this, "txtRemarks"};

protected:
    void setupTechnicalReport(QGroupBox *frame) override;
    void setupResultArea(QWidget *content, QVBoxLayout *layout) override;
};
