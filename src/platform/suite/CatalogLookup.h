// The suite's code-search component: turns a typed code or name into one chosen record of a kind.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace Corvane_Catalog {

// The address chosen by a zip-code search (kind 0).
struct clsAddressRecord
{
    QString ResultCode; // the zip code
    QString Town;
    QString Province;
};

// The doctor chosen by a doctor search (kind 1).
struct clsDoctorRecord
{
    QString ResultCode; // the doctor's code
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

// The dosage chosen by a dosage search (kind 16).
struct clsDosageRecord
{
    QString ResultCode; // the dosage code
    QString Frequency;
};

// The exam chosen by a nuclear-medicine exam search (kind 20).
struct clsNuclearExamRecord
{
    QString ResultCode; // the exam code
    QString NuclearExam; // the description
    Money RateA;
    Money RateB;
    Money RateC;
    Money RateD;
    Money RateE;
    Money RateH; // HMO-covered out-patients
    Money Outpatient; // the out-patient rate
    QString Fixrate; // "N" when the price may be changed, "Y" fixed
};

// Finds one record of a kind by a typed code or name. A text that names exactly one record (its exact
// code, or the only code or name that starts with it) is taken at once; a text that matches several,
// or an empty text, opens the component's own modal pick list (frmCatalogList) with the matches. The
// record of the kind searched then holds the choice; the other records keep theirs.
//
// Set up once by Main: MTS_Server, Initialize_Classes, CompanyName, SearchMode, Connection.
class clsCatalogLookup
{
public:
    // The kinds SearchListing takes.
    enum Kind {
        KindZipCode = 0,
        KindDoctor = 1,
        KindDosage = 16,
        KindNuclearExam = 20,
    };

    clsCatalogLookup();
    ~clsCatalogLookup();
    clsCatalogLookup(const clsCatalogLookup &) = delete;
    clsCatalogLookup &operator=(const clsCatalogLookup &) = delete;

    // Set-up members. MTS_Server and SearchMode are kept but change nothing.
    QString MTS_Server() const { return m_mtsServer; }
    void setMTS_Server(const QString &server) { m_mtsServer = server; }
    // Readies the component: forgets the records and the cancel flag of earlier searches.
    void Initialize_Classes();
    // The hospital's name, shown on the pick list.
    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString &name) { m_companyName = name; }
    bool SearchMode() const { return m_searchMode; }
    void setSearchMode(bool searchMode) { m_searchMode = searchMode; }
    // The connection every search runs on (the operator's).
    std::shared_ptr<db::Connection> Connection() const { return m_connection; }
    void setConnection(std::shared_ptr<db::Connection> connection) { m_connection = std::move(connection); }

    // The department whose exams an exam search offers ("NU" when never set).
    QString OtherSectionID() const { return m_otherSectionID; }
    void setOtherSectionID(const QString &sectionID) { m_otherSectionID = sectionID; }

    // True when one record of the kind was found or picked; its record then holds it. False when
    // nothing matched, the user closed the list without choosing (Cancelled), or the kind is unknown.
    // The text is not changed. Throws the connection's error when a search fails. With alwaysList the
    // pick list opens even for a text that names one record, so a caller whose box holds a code can
    // still choose another record (the list starts searching with that code).
    bool SearchListing(const QString &text, int kind, bool alwaysList = false);
    // True when the last SearchListing ended because the user closed its list without a choice.
    bool Cancelled() const { return m_cancelled; }

    const clsAddressRecord &AddressRecord() const { return m_addressRecord; }
    const clsDoctorRecord &DoctorRecord() const { return m_doctorRecord; }
    const clsDosageRecord &DosageRecord() const { return m_dosageRecord; }
    const clsNuclearExamRecord &NuclearExamRecord() const { return m_nuclearExamRecord; }

private:
    // Fills the record of the kind from the current row of a search.
    void fillRecord(int kind, const db::Recordset &row);

    QString m_mtsServer;
    QString m_companyName;
    bool m_searchMode = false;
    std::shared_ptr<db::Connection> m_connection;
    QString m_otherSectionID = QStringLiteral("NU");
    bool m_cancelled = false;
    clsAddressRecord m_addressRecord;
    clsDoctorRecord m_doctorRecord;
    clsDosageRecord m_dosageRecord;
    clsNuclearExamRecord m_nuclearExamRecord;
};

} // namespace Corvane_Catalog
