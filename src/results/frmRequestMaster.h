// Result entry's patient list: the patients with exams waiting for their results.
#pragma once

#include "results/ResultPatientListForm.h"

class frmRequestMaster : public ResultPatientListForm
{
    Q_OBJECT

public:
    frmRequestMaster();

protected:
    QString examListMode() const override { return FormMode; }
};
