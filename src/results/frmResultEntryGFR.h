// The renal study result form: the technical report with the isotope, and the kidney table of
// seven measurements for each kidney and the scaled GFR; printed as NucResultGFR.rpt.
#pragma once

#include "platform/ui/ControlArray.h"
#include "results/ImagingResultForm.h"

class frmResultEntryGFR : public ImagingResultForm
{
    Q_OBJECT

public:
    frmResultEntryGFR();

    // The kidney table's rows, top to bottom: each row's caption; txtLeft(i) and txtRight(i) hold
    // row i, saved as Left<i+1> and Right<i+1>.
    static const QStringList KidneyRows;

    // What the renal study form is on the result-form frame.
    static ResultFormConfig design();

    ui::Control<ui::TextBox> txtIsotope {this, "txtIsotope"};
    ui::ControlArray<ui::TextBox> txtLeft {this, QStringLiteral("txtLeft")};
    ui::ControlArray<ui::TextBox> txtRight {this, QStringLiteral("txtRight")};
    ui::Control<ui::TextBox> txtScale {this, "txtScale"};

protected:
    void addTechnicalBoxes(QGridLayout *grid, QWidget *frame) override;
    void setupResultArea(QWidget *content, QVBoxLayout *layout) override;
};
