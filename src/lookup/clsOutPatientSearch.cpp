// The registered out-patient search.
#include "lookup/clsOutPatientSearch.h"

#include "core/Globals.h"
#include "lookup/frmRegisteredOPD.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/value/Format.h"

clsOutPatientSearch::clsOutPatientSearch()
    : m_connection(gConnection)
{ }

clsOutPatientSearch::~clsOutPatientSearch() = default;

db::Recordset clsOutPatientSearch::findVisits(const QString &text) const
{
    // All registrations, searched by registration number.
    return m_connection->call(QStringLiteral("spGlobal_RegisteredOPD"),
                              {QStringLiteral("0"), QStringLiteral("1"), text});
}

bool clsOutPatientSearch::ValidatePatient(const QString &text)
{
    {
        // The block releases the recordset before the picker opens.
        const db::Recordset found = findVisits(text);
        // Zero matches and several matches both go on to the picker.
        if (found.RecordCount() == 1) {
            fillVisit(found);
            return true;
        }
    }
    frmRegisteredOPD &picker = ui::DefaultInstance<frmRegisteredOPD>();
    // The picker starts from the typed text.
    picker.PatientRecord = text;
    ui::showModal(picker);
    // A picker closed without a choice leaves every property unchanged.
    if (!picker.Valid()) {
        return false;
    }
    // The picked code is searched again. The personal-account test applies only here, not to the
    // single direct match above.
    const db::Recordset chosen = findVisits(picker.ResultCode());
    // A personal account is one whose account number equals the hospital number, e.g. HospNum
    // "12345" with AccountNum "12345".
    if (chosen.field(QStringLiteral("HospNum")).toString() == chosen.field(QStringLiteral("AccountNum")).toString()) {
        ui::message(QStringLiteral("Patient`s with Personal Account is Not Allowed.\n"
                                   "Please Use Cash Assessment Entry Option for this Patient."),
                    ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Message"));
        return false;
    }
    fillVisit(chosen);
    return true;
}

void clsOutPatientSearch::fillVisit(const db::Recordset &row)
{
    const auto text = [&row](const char *column) {
        return row.field(QString::fromLatin1(column)).toString();
    };
    const auto when = [&row](const char *column) {
        return row.field(QString::fromLatin1(column)).wallClock();
    };
    // An invalid date-time becomes "" rather than a formatted default.
    const auto dateOrEmpty = [](const QDateTime &value) {
        return value.isValid() ? format::mmddyyyy(value.date()) : QString();
    };
    const auto timeOrEmpty = [](const QDateTime &value) {
        return value.isValid() ? format::hhmmAMPM(value) : QString();
    };

    // The shared patient properties are filled first, then the visit's own fields.
    fillPatient(row);
    m_idNumber = text("IdNum");
    m_accountNum = text("AccountNum");
    m_company = text("Company");
    // The column is read once and then used for both the date and the time.
    const QDateTime admitted = when("AdmDate");
    m_admDate = dateOrEmpty(admitted);
    m_admTime = timeOrEmpty(admitted);
    const QDateTime discharged = when("DcrDate");
    m_dcrDate = dateOrEmpty(discharged);
    m_dcrTime = timeOrEmpty(discharged);
    m_billingDate = dateOrEmpty(when("BillingDate"));
    m_invoiceNumber = text("InvoiceNumber");
    m_lateCharges = text("LateCharges");
}
