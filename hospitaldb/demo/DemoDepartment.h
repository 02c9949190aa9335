// A small, readable department on top of the code tables: sign-in passwords, patients,
// admissions, visits, walk-ins, requests, results, bills, receipts and ward requests.
#pragma once

#include "hospitaldb/PasswordHash.h"

#include <QDate>
#include <QList>
#include <QString>

namespace hospitaldb {

class SqliteFolder;

struct DemoSignIn
{
    QString employeeCode;
    QString name;
    QString password;
};

// The passwords generated for the demo, to be shown once and never stored in the clear.
struct DemoCredentials
{
    QList<DemoSignIn> signIns;
    QString departmentPassword;
    QString settingsPassword; // the operator component's user-settings password
};

// Loads the demo department into a folder that holds the code tables (loadReferenceData) and no
// patients yet, in one transaction. Dates are relative to `today` (the current day when invalid), so
// the admitted patients are in the house and today's work is waiting.
DemoCredentials loadDemoDepartment(SqliteFolder &folder, Strength strength = Strength::Interactive,
                                   const QDate &today = QDate());

} // namespace hospitaldb
