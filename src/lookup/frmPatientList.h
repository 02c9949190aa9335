// The general patient picker: the patients its caller's query template lists, one chosen with Select.
#pragma once

#include "lookup/PatientPicker.h"

class frmPatientList : public PatientPicker
{
    Q_OBJECT

public:
    frmPatientList();

    // The window caption and the text of the heading labels.
    QString ListCaption;
    // The query template: a procedure call whose values may hold "#1" (the current-only check box,
    // "0"/"1"), "#2" (the search kind's index) and "#3" (the trimmed search text).
    QString PatientQuery;
    // The caption of the current-only check box; empty hides it.
    QString CurrentCaption;
    // Shows the "&Add Cash Patient" button.
    bool EnableAddPatient = false;

    // The query template with every "#1", then "#2", then "#3" replaced, as the call reads; the
    // list itself sends these values bound, never pasted into a statement. Kept as a named routine of
    // the picker; nothing in this program calls it.
    QString spPatientList(const QString &first, const QString &second, const QString &third) const;

    ui::Control<QPushButton> cmdAddWalkIn {this, "cmdAddWalkIn"};

    // Fills the list from the query template.
    void LoadPatientList();
    // Registers a walk-in patient; the list is reloaded when one was added.
    void cmdAddWalkIn_Click();

protected:
    void loadList() override { LoadPatientList(); }
    void addButtons(QWidget *content, QHBoxLayout *row) override;
    void Form_Load() override;
};
