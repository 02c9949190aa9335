// The list frame of the two result patient lists: find a patient by a typed text, then open that
// patient's exam list in the list's mode. frmRequestMaster and frmResultMaster configure it.
#pragma once

#include "lookup/SearchListForm.h"
#include "results/ResultPatientList.h"

#include <QLabel>

class ResultPatientListForm : public SearchListForm
{
    Q_OBJECT

public:
    // Set by the main window before the show: "R" or "C".
    QString FormMode;

    ui::Control<QLabel> Label1 {this, "Label1"};
    ui::Control<QLabel> Label2 {this, "Label2"};
    void cmdSelect_Click() override;

    // Clears the patient grid and sets its column widths.
    void FormatPatientGrid();

protected:
    ResultPatientListForm(const QString &caption, ResultPatientList list);

    void setupUi(QWidget *content) override;
    void Form_Load() override;
    // The mode the exam list is given.
    virtual QString examListMode() const = 0;

    void search() override;

private:
    // The four patient columns' titles in the header row.
    void showColumnTitles();
    QString m_caption;
    ResultPatientList m_list;
    QString m_hospNum; // the patient selected last
};
