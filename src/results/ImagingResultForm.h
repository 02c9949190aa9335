// The result forms whose technical report gives the radiopharmaceutical, dose, route and
// projections and whose first doctor is the attending doctor: the general, renal study and
// radio-immunoassay forms. What they share on the result-form frame; each adds its result boxes.
#pragma once

#include "results/ResultForm.h"

class QGridLayout;

class ImagingResultForm : public ResultForm
{
    Q_OBJECT

public:
    ui::Control<ui::TextBox> txtAttendingDrCode {this, "txtAttendingDrCode"};
    ui::Control<ui::TextBox> txtAttendingDr {this, "txtAttendingDr"};
    ui::Control<ui::TextBox> txtRadiopharmaceutical {this, "txtRadiopharmaceutical"};
    ui::Control<ui::TextBox> txtDose {this, "txtDose"};
    ui::Control<ui::TextBox> txtRoute {this, "txtRoute"};
    ui::Control<ui::TextBox> txtProjections {this, "txtProjections"};

protected:
    using ResultForm::ResultForm;

    // The shared part of such a form's design: the dose's " mCi" default; the saved technical
    // report, height, weight, case number and result date, read in both modes; the two doctor codes
    // and the four technical boxes disabled by a saved result (with the case number in
    // cancellation) and enabled by Edit; Clear of the four; their keys (F5, the backquote, Enter
    // from one to the next); the save call's first eight values; the department's log book.
    static ResultFormConfig imagingDesign();
    // The save values that follow the first eight on the renal and radio-immunoassay calls: dose,
    // radiopharmaceutical, route, projections, weight, height, user and result date and time.
    static QList<ResultFormConfig::SaveValue> technicalValues();

    void setupTechnicalReport(QGroupBox *frame) final;
    // Boxes of the technical report besides the four (the isotope, the technologist), from row 2.
    virtual void addTechnicalBoxes(QGridLayout *grid, QWidget *frame)
    {
        Q_UNUSED(grid)
        Q_UNUSED(frame)
    }
};
