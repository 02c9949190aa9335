// Choosing the patient of a cash assessment: a registered out-patient through the regular patient
// search, or an admitted patient through the imaging lookup's list, whose account must be under cash
// basis for the department.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The patient an assessment is made for.
struct AssessedPatient
{
    QString hospNum;
    QString idNum; // the admission number; "T" + hospital number + "C" for an out-patient
    QString lastName;
    QString firstName;
    QString middleName;
    QString roomClass; // the rate class of the exams: the room's for a confined patient, "A" for an out-patient

    // "LAST, FIRST MIDDLE", as the slip and the assessment lines name the patient.
    QString fullName() const;
};

class AssessmentPatients
{
public:
    // What a search came to: a patient taken, a patient refused, or nobody chosen (both empty).
    struct Outcome
    {
        std::optional<AssessedPatient> patient;
        std::optional<AssessedPatient> refused;
    };

    static const QString NotUnderCashBasis; // "Patient is not Under Cash Basis. Use Post Charges Option."

    // Reads the cash-basis flags on the operator's connection; the pickers are the program's.
    explicit AssessmentPatients(db::Connection &connection);

    // The registered patient the regular patient search takes for the text (its picker when needed).
    Outcome findRegular(const QString &text);
    // The admitted patient picked from the imaging lookup's list for the text, refused unless the
    // department may assess the admission for cash.
    Outcome findConfined(const QString &text);

    // Whether the department may assess an admission for cash: its flags in PATIENT_DATA..tbPatient2
    // allow it (OkeyNU true or empty), or the admission has no flags at all.
    bool mayAssessForCash(const QString &idNum);
    // The visit number an out-patient is assessed under: "T" + hospital number + "C".
    static QString CashIdNum(const QString &hospNum);

private:
    db::Connection &m_connection;
};
