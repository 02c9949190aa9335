// The suite's person lookup component.
#include "platform/suite/clsPersonLookup.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/suite/ConnectFaults.h"

namespace Corvane_Lookup {

clsPersonLookup::clsPersonLookup() = default;

clsPersonLookup::~clsPersonLookup() = default;

bool clsPersonLookup::InitConnection(const QString &connectionString, QString &message)
{
    // When connectFails reports this component, the call returns false with a fixed message before
    // anything is opened, and the current connection and records stay as they were.
    if (suite::connectFails(suite::Component::PersonLookup)) {
        message = QStringLiteral("The person lookup cannot connect.");
        return false;
    }
    try {
        // One connection is shared by both records and returned by connection(). If opening it
        // throws a DbError, the members keep their previous values and message takes the error's
        // text.
        auto connection = std::make_shared<db::Connection>(db::Connection::openShared(connectionString));
        m_connection = connection;
        m_admission = clsAdmission(connection);
        m_patientMaster = clsPatientMaster(connection);
    } catch (const db::DbError &e) {
        message = e.message();
        return false;
    }
    // On success message is left empty, so it never holds the text of an earlier failure.
    message.clear();
    return true;
}

} // namespace Corvane_Lookup
