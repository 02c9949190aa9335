// Result entry's patient list.
#include "results/frmRequestMaster.h"

frmRequestMaster::frmRequestMaster()
    : ResultPatientListForm(QStringLiteral("Request Master File"), ResultPatientList::requests())
{ }
