// The suite's imaging lookup component.
#include "platform/suite/clsImagingLookup.h"

#include "platform/db/Connection.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/ComponentCall.h"
#include "platform/suite/ConnectFaults.h"
#include "platform/ui/ModalRunner.h"
#include "platform/value/Format.h"

#include <stdexcept>

namespace Corvane_Imaging {

namespace {

QString kindText(int kind)
{
    // Only 205 passes through; every other kind, for example 7, is sent as "204".
    return QString::number(kind == clsImagingLookup::ListAdmittedPatients ? clsImagingLookup::ListAdmittedPatients
                                                                          : clsImagingLookup::ListOutPatients);
}

} // namespace

clsImagingLookup::clsImagingLookup() = default;

clsImagingLookup::~clsImagingLookup() = default;

void clsImagingLookup::Initialize_Classes()
{
    // The hospital and revenue id are not reset here.
    m_connection.reset();
    m_inpatient = {};
    m_outpatient = {};
}

void clsImagingLookup::setInitConnection(std::shared_ptr<db::Connection> connection)
{
    if (suite::connectFails(suite::Component::ImagingLookup)) {
        throw std::runtime_error("The imaging lookup cannot connect.");
    }
    // A null pointer or a State() of 0 counts as closed; on either throw the earlier connection
    // stays in place.
    if (!connection || connection->State() == 0) {
        throw std::runtime_error("The imaging lookup was given a closed connection.");
    }
    m_connection = std::move(connection);
}

bool clsImagingLookup::PatientListing(const QString &text, int kind, bool showList)
{
    const QString typed = text.trimmed();
    // One search is used both for the direct lookup below and, through the pick list, for each
    // search the user runs.
    const auto search = [this, kind](const QString &searchText) {
        return suite::componentCall(m_connection, QStringLiteral("PATIENT_DATA..spImaging_PatientListing"),
                                    {kindText(kind), searchText});
    };
    // The direct path needs showList false and some text; zero or several matches fall through to
    // the list, which opens already searched by the typed text.
    if (!showList && !typed.isEmpty()) {
        db::Recordset matches = search(typed);
        if (matches.RecordCount() == 1) {
            // take reads the full row again by the code found, so a row gone in between answers
            // false.
            return take(kind, matches[QStringLiteral("Code")].toString());
        }
    }
    // The list is a shared instance, so each field it shows is set again on every call.
    Corvane_Catalog::frmCatalogList &list = ui::DefaultInstance<Corvane_Catalog::frmCatalogList>();
    list.ListCaption
        = kind == ListAdmittedPatients ? QStringLiteral("Admitted Patients") : QStringLiteral("Out-Patients");
    list.Hospital = m_hospital;
    list.SearchText = typed;
    list.Search = search;
    ui::showModal(list);
    // The search is cleared once the list closes, since it captures this object.
    list.Search = nullptr;
    // take runs only after a choice; when its row is not found the answer is false and both
    // records keep what they held.
    return list.Valid() && take(kind, list.ResultCode());
}

bool clsImagingLookup::take(int kind, const QString &idNum)
{
    db::Recordset row = suite::componentCall(m_connection, QStringLiteral("PATIENT_DATA..spImaging_Patient"),
                                             {kindText(kind), idNum});
    // Without a row neither record is touched.
    if (row.Eof()) {
        return false;
    }
    const auto text = [&row](const char *field) {
        return row[QLatin1String(field)].toString().trimmed();
    };
    // A null birth date leaves BirthDate empty instead of formatting a date.
    const Value birth = row[QStringLiteral("BirthDate")];
    const clsPatientRecord patient {text("IdNum"),
                                    text("HospNum"),
                                    text("LastName"),
                                    text("FirstName"),
                                    text("MiddleName"),
                                    text("Age"),
                                    birth.isNull() ? QString() : format::shortDate(birth.toDate()),
                                    text("Sex"),
                                    text("RoomID"),
                                    text("RoomClassID"),
                                    text("Company")};
    // This choice matches kindText: 205 fills the in-patient record and every other kind the
    // out-patient one.
    if (kind == ListAdmittedPatients) {
        m_inpatient = patient;
    } else {
        m_outpatient = patient;
    }
    return true;
}

} // namespace Corvane_Imaging
