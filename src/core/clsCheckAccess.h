// The rights check: whether an employee holds an access item, asked before the guarded functions open.
#pragma once

#include <QString>

class clsCheckAccess
{
public:
    // True when the employee holds the rights id. Refills the connection's rights work table for
    // the employee (the code as given) and looks the id up without surrounding blanks. Runs on
    // gConnection; database failures throw db::DbError.
    bool WithRights(const QString &EmployeeCode, const QString &RightsID) const;
};

// The program's one rights check, created on first use.
clsCheckAccess &gCheckAccess();
