// What the walk-in and regular patient searches share: the queries on the connection they were
// created with, and the patient picker.
#pragma once

#include "lookup/PatientProperties.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

class PatientSearchBase : public PatientProperties
{
protected:
    // Takes the program's connection (the operator's) for every search of this instance.
    PatientSearchBase();
    ~PatientSearchBase();

    db::Recordset query(const QString &procedure, const QList<Value> &arguments) const;
    // Shows the patient picker with the typed text and the caller's query template; answers the
    // chosen patient's number, or nothing when the picker was closed without a choice.
    static std::optional<QString> pickPatient(const QString &listCaption, const QString &text,
                                              const QString &patientQuery, bool enableAddPatient);

private:
    std::shared_ptr<db::Connection> m_connection;
};
