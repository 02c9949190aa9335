// The registered out-patient search: a typed registration number to one out-patient visit.
#pragma once

#include "lookup/PatientProperties.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
} // namespace db

class clsOutPatientSearch : public PatientProperties
{
public:
    // Takes the program's connection for every search of this instance.
    clsOutPatientSearch();
    ~clsOutPatientSearch();

    // Searches all registrations by number: exactly one visit is taken at once, whatever its
    // account. Otherwise the picker "Registered OPD" opens with the text, and the visit chosen there
    // is loaded, unless its account is the patient's own (personal), which is refused with a
    // message. True when a visit was taken; the properties then hold it. False, with the properties
    // unchanged, otherwise.
    bool ValidatePatient(const QString &text);

    // The visit of the last successful search; empty before the first one. The patient's own
    // properties (HospitalNumber, names, Sex, BirthDate, Age, address, CivilStatus) come with it.
    QString IdNumber() const { return m_idNumber; }
    QString AccountNum() const { return m_accountNum; }
    QString Company() const { return m_company; }
    // "mm/dd/yyyy" and "hh:mmAM/PM" of the registration; the discharge's are "" when there is none.
    QString AdmDate() const { return m_admDate; }
    QString AdmTime() const { return m_admTime; }
    QString DcrDate() const { return m_dcrDate; }
    QString DcrTime() const { return m_dcrTime; }
    // "mm/dd/yyyy", or "" while the visit is not billed.
    QString BillingDate() const { return m_billingDate; }
    QString InvoiceNumber() const { return m_invoiceNumber; }
    // The visit's late-charge flag as text ("True"/"False").
    QString LateCharges() const { return m_lateCharges; }

private:
    db::Recordset findVisits(const QString &text) const;
    // Fills every property from the current row.
    void fillVisit(const db::Recordset &row);

    std::shared_ptr<db::Connection> m_connection;
    QString m_idNumber;
    QString m_accountNum;
    QString m_company;
    QString m_admDate;
    QString m_admTime;
    QString m_dcrDate;
    QString m_dcrTime;
    QString m_billingDate;
    QString m_invoiceNumber;
    QString m_lateCharges;
};
