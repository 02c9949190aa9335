// The cash assessment status list: assessed lines by patient with their standing (paid, pending,
// revoked), the revocation of a pending assessment and the re-print of a whole assessment as a slip.
#pragma once

#include "administration/CashAssessmentStatus.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Control.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextBox.h"

#include <QLabel>

class frmAssessmentStatus : public ui::Form
{
    Q_OBJECT

public:
    // The list's columns: the item text, then sub-items 1 to 11.
    enum Column {
        ColName = 0,
        ColCode,
        ColExam,
        ColQuantity,
        ColRefNum,
        ColAmount,
        ColStatus,
        ColRecordStatus,
        ColAssessID,
        ColIdNum,
        ColRevenueId,
        ColRequestingDoctor,
    };

    frmAssessmentStatus();

    ui::Control<QLabel> lblHeading {this, "lblHeading"};
    ui::Control<ui::TextBox> txtSearch {this, "txtSearch"};
    ui::Control<ui::ComboBox> cmbSearch {this, "cmbSearch"};
    ui::Control<ui::ListView> lvwListAssessment {this, "lvwListAssessment"};
    ui::Control<ui::FlatButton> btnCancel {this, "btnCancel"};
    ui::Control<ui::FlatButton> btnPrint {this, "btnPrint"};
    ui::Control<ui::FlatButton> btnClose {this, "btnClose"};
    ui::Control<QLabel> lblHint {this, "lblHint"};

    void txtSearch_KeyPress(int &keyAscii);
    void lvwListAssessment_ItemChange();
    void btnCancel_Click();
    void btnPrint_Click();
    void btnClose_Click();

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    // Lists the lines the server finds for the text; a typed search that finds none says so.
    void LoadAssessments(const QString &searchText, bool sayWhenNone);
    // The line of the list's selected item; null when none is selected.
    const AssessmentLine *selectedLine() const;
    // Writes a line's standing into its item.
    void showStanding(QTreeWidgetItem *item, const AssessmentLine &line);

    QString m_searchText; // of the lines listed
    QList<AssessmentLine> m_lines; // the list's items in order, item n holding m_lines[n - 1]
};
