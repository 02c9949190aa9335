// The radio-immunoassay result form: the technical report with the technologist, and up to 22
// assays, each with its normal value and its result, on two tabs; printed as NucResultRadio.rpt.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/TabControl.h"
#include "results/ImagingResultForm.h"

class frmResultRadioImmuno : public ImagingResultForm
{
    Q_OBJECT

public:
    frmResultRadioImmuno();

    // One assay: its label on the form and the saved result's column of its result (the normal
    // value's column is that name and "Normal"). Assay i is row i of the form, txtLeft(i) and
    // txtNormal(i), and the save call's values 17 + i and 39 + i.
    struct Assay
    {
        const char *label;
        const char *column;
    };
    static const QList<Assay> Assays;
    // The first assay on the second tab.
    static constexpr int SecondTabFirst = 11;

    // What the radio-immunoassay form is on the result-form frame.
    static ResultFormConfig design();

    ui::Control<ui::TextBox> txtTechnologist {this, "txtTechnologist"};
    ui::Control<ui::TabControl> SSTab1 {this, "SSTab1"};
    ui::ControlArray<ui::TextBox> txtLeft {this, QStringLiteral("txtLeft")};
    ui::ControlArray<ui::TextBox> txtNormal {this, QStringLiteral("txtNormal")};

protected:
    void addTechnicalBoxes(QGridLayout *grid, QWidget *frame) override;
    void setupResultArea(QWidget *content, QVBoxLayout *layout) override;
};
