// The patient list of result viewing, editing and cancellation.
#include "results/frmResultMaster.h"

frmResultMaster::frmResultMaster()
    : ResultPatientListForm(QStringLiteral("Result Master File"), ResultPatientList::results())
{ }

QString frmResultMaster::examListMode() const
{
    return FormMode == QLatin1String("R") ? QStringLiteral("R") : QStringLiteral("C");
}
