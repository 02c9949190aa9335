// The registered out-patient picker: the visits spGlobal_RegisteredOPD lists, one chosen with Select.
#pragma once

#include "lookup/PatientPicker.h"

class frmRegisteredOPD : public PatientPicker
{
    Q_OBJECT

public:
    frmRegisteredOPD();

    // The list's call as it reads: "spGlobal_RegisteredOPD 'first','second', 'third'". Kept as a named
    // routine of the picker; nothing in this program calls it (the list sends its values bound).
    static QString spOutpatient(const QString &first, const QString &second, const QString &third);

    // Fills the list: the current-only box, the search kind chosen and the trimmed search text.
    void LoadRegisteredList();

protected:
    void loadList() override { LoadRegisteredList(); }
    void setupUi(QWidget *content) override;
    void Form_Load() override;
};
