// The myocardial perfusion result form: a cardiologist in place of the attending doctor, the
// radiopharmaceutical and protocol, the study's texts on nested tabs, and the functional
// parameters at rest and under stress in a small grid with a floating cell editor; printed as
// NucResultMPI.rpt.
#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabControl.h"
#include "results/ResultForm.h"

#include <QPointer>

namespace ui {
class CellEditorHost;
}

class frmResultEntryMPI : public ResultForm
{
    Q_OBJECT

public:
    frmResultEntryMPI();

    // The functional parameters, rows 1 to 5 of grdTable: their titles in column 0 and the saved
    // result's columns that hold each row as "RESTING|STRESS".
    static const QStringList ParameterRows;
    static const QStringList ParameterColumns;
    // The name under which the save values and the saved fields reach grid row `row` (1 to 5).
    static QString parameterField(int row);

    // What the perfusion form is on the result-form frame.
    static ResultFormConfig design();

    ui::Control<ui::TextBox> txtCardiologistCode {this, "txtCardiologistCode"};
    ui::Control<ui::TextBox> txtCardiologist {this, "txtCardiologist"};
    ui::Control<ui::TextBox> txtRadiopharmaceutical {this, "txtRadiopharmaceutical"};
    ui::Control<ui::TextBox> txtProtocol {this, "txtProtocol"};
    ui::Control<ui::TabControl> SSTab1 {this, "SSTab1"};
    ui::Control<ui::MultiLineTextBox> txtClinicalHistory {this, "txtClinicalHistory"};
    ui::Control<ui::MultiLineTextBox> txtTechnique {this, "txtTechnique"};
    ui::Control<ui::MultiLineTextBox> txtStressDetails {this, "txtStressDetails"};
    ui::Control<ui::TabControl> SSTab2 {this, "SSTab2"};
    ui::Control<ui::MultiLineTextBox> txtStressImages {this, "txtStressImages"};
    ui::Control<ui::MultiLineTextBox> txtRestingImages {this, "txtRestingImages"};
    ui::Control<ui::MultiLineTextBox> txtQuantitativeData {this, "txtQuantitativeData"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<ui::TextBox> txtEntry {this, "txtEntry"};
    ui::Control<ui::MultiLineTextBox> txtConclusion {this, "txtConclusion"};
    ui::Control<ui::MultiLineTextBox> txtRemarks {this, "txtRemarks"};

    // The cell editor opens over the current value cell when the grid is clicked, reached by Tab
    // or moved to another cell, and closes when the cell is left; what it holds is in the cell at
    // once.
    void grdTable_Click();
    void grdTable_GotFocus();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    // The arrow keys move the editor from cell to cell, never onto the titles.
    void txtEntry_KeyDown(int &keyCode, int shift);
    // Enter moves on in reading order, resting then stress, up to the last row's stress value.
    void txtEntry_KeyPress(int &keyAscii);

protected:
    void setupTechnicalReport(QGroupBox *frame) override;
    void setupResultArea(QWidget *content, QVBoxLayout *layout) override;
    void formLoaded() override;
    QString fieldText(const QString &control) override;
    void setField(const QString &control, const Value &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Leaves the current cell for another and enters it.
    void moveTo(int row, int col);

    QPointer<ui::CellEditorHost> m_editors;
};
