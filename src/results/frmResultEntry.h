// The general result form: the result of an imaging procedure with its technical report, clinical
// history, consultation report, conclusion and interpretation; printed as NucResult.rpt.
#pragma once

#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabControl.h"
#include "results/ImagingResultForm.h"

class frmResultEntry : public ImagingResultForm
{
    Q_OBJECT

public:
    frmResultEntry();

    // What the general form is on the result-form frame.
    static ResultFormConfig design();

    ui::Control<ui::TabControl> SSTab1 {this, "SSTab1"};
    ui::Control<ui::MultiLineTextBox> txtClinicalHistory {this, "txtClinicalHistory"};
    ui::Control<ui::MultiLineTextBox> txtConsultation {this, "txtConsultation"};
    ui::Control<ui::MultiLineTextBox> txtConclusion {this, "txtConclusion"};
    ui::Control<ui::MultiLineTextBox> txtRemarks {this, "txtRemarks"};

protected:
    void setupResultArea(QWidget *content, QVBoxLayout *layout) override;
};
