// The exam list of one patient: the user chooses an exam and the list opens the result form that
// suits it, by the exam catalogue's form type, through that form's loader.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>

class ResultForm;

class frmResult : public ui::Form
{
    Q_OBJECT

public:
    frmResult();

    // Set by the patient list before the show: "R" entry, viewing and editing; "C" cancellation.
    // Any other mode opens no result form.
    QString FormMode;
    // The request number of the exam chosen last.
    QString RequestNum;

    // Clears the exam grid and lays it out for the rows the patient list binds.
    void Init_Grid();

    ui::Control<QLabel> lblTitle1 {this, "lblTitle1"};
    ui::Control<QLabel> lblTitle2 {this, "lblTitle2"};
    ui::Control<QLabel> lblName {this, "lblName"};
    ui::Control<ui::FlexGrid> grdTable {this, "grdTable"};
    ui::Control<QPushButton> cmdSelect {this, "cmdSelect"};
    ui::Control<QPushButton> cmdClose {this, "cmdClose"};

    void cmdSelect_Click();
    void cmdClose_Click();
    void grdTable_DblClick();
    void grdTable_KeyPress(int &keyAscii);

protected:
    void setupUi(QWidget *content) override;

private:
    // The loaders, one per result form.
    void LoadResultEntry();
    void LoadResultEntryGFR();
    void LoadResultRadioImmuno();
    void LoadResultEntryMPI();
    // The loaders' frame: reads the request and its saved result, refuses what cannot open, fills
    // the form, closes this list and shows the form modally.
    void loadResultForm(ResultForm &form);
};
