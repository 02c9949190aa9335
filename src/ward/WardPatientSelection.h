// Choosing the patient of a ward request: a confined patient through the imaging lookup or an
// out-patient visit through the out-patient search, then the checks that may refuse them.
#pragma once

#include "platform/ui/MessageBox.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}
struct WardRequestKind;

// The patient a ward request is written for.
struct WardPatient
{
    QString hospNum;
    QString idNum; // admission or visit number
    QString name; // as the window shows it
    QString room; // a confined patient's room class; "OPD" for an out-patient
    bool outPatient = false;
    // The attending doctor of a confined patient's admission; "" for an out-patient.
    QString doctorCode;
};

// Why a chosen patient may not be charged, as the window says it.
struct WardRefusal
{
    QString text;
    ui::Icon icon = ui::Icon::Information;
    QString title;
};

class WardPatientSelection
{
public:
    // A patient accepted, a patient refused, or neither (the user chose nobody).
    struct Outcome
    {
        std::optional<WardPatient> patient;
        std::optional<WardRefusal> refusal;
    };

    // Reads on the operator's connection; the patient pickers are the program's components.
    WardPatientSelection(db::Connection &connection, const WardRequestKind &kind);

    // The admitted patient picked from the imaging lookup's list for the text, refused when the
    // account is under cash basis or closed.
    Outcome selectConfined(const QString &text);
    // The registered visit the out-patient search takes (from the text where the kind says so),
    // refused when billed, under cash basis (where the kind checks it), or revoked.
    Outcome selectOutPatient(const QString &text);

    // True when the visit's registration is revoked, or when the registry does not hold the visit.
    bool IsRegistrationRevoked(const QString &visitNumber);

private:
    std::optional<WardRefusal> confinedAccountRefusal(const QString &idNum);
    bool outPatientUnderCashBasis(const QString &idNum);
    static QString attendingDoctor(const QString &idNum);

    db::Connection &m_connection;
    const WardRequestKind &m_kind;
};
