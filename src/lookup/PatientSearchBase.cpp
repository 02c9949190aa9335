// What the walk-in and regular patient searches share: queries and the picker.
#include "lookup/PatientSearchBase.h"

#include "core/Globals.h"
#include "lookup/frmPatientList.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalRunner.h"

// The shared pointer is copied when the search is constructed. The search shares ownership of that
// connection, which stays alive for as long as the search does.
PatientSearchBase::PatientSearchBase()
    : m_connection(gConnection)
{ }

PatientSearchBase::~PatientSearchBase() = default;

db::Recordset PatientSearchBase::query(const QString &procedure, const QList<Value> &arguments) const
{
    return m_connection->call(procedure, arguments);
}

std::optional<QString> PatientSearchBase::pickPatient(const QString &listCaption, const QString &text,
                                                      const QString &patientQuery, bool enableAddPatient)
{
    // The picker is a shared default instance, so every property is set before it is shown.
    // CurrentCaption is cleared so a caption left from an earlier use does not remain.
    frmPatientList &picker = ui::DefaultInstance<frmPatientList>();
    picker.ListCaption = listCaption;
    picker.CurrentCaption = QString();
    picker.PatientRecord = text;
    picker.PatientQuery = patientQuery;
    picker.EnableAddPatient = enableAddPatient;
    ui::showModal(picker);
    // ResultCode is read only when Valid() confirms that a patient was chosen before the modal
    // window closed.
    if (!picker.Valid()) {
        return std::nullopt;
    }
    return picker.ResultCode();
}
