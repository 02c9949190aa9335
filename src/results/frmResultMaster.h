// The patient list of result viewing and editing ("R") and of result cancellation ("C"): the patients
// with saved results.
#pragma once

#include "results/ResultPatientListForm.h"

class frmResultMaster : public ResultPatientListForm
{
    Q_OBJECT

public:
    frmResultMaster();

protected:
    // "R" for "R", "C" for anything else.
    QString examListMode() const override;
};
