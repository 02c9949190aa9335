// Requesting doctor name texts.
#include "inpatient/DoctorNames.h"

#include <QStringList>

QString DoctorNames::nameBoxText(const LineLookup::Doctor &doctor)
{
    // Nothing is trimmed, so an empty middle name still leaves the blank after the first name.
    return doctor.lastName + QLatin1Char(',') + doctor.firstName + QLatin1Char(' ') + doctor.middleName;
}

QString DoctorNames::codeBoxText(const LineLookup::Doctor &doctor)
{
    return QStringLiteral("DR. ") + doctor.firstName + QLatin1Char(' ') + doctor.lastName;
}

QString DoctorNames::buttonText(const LineLookup::Doctor &doctor)
{
    // Names that are blank are dropped and the rest are trimmed. With all three blank the result
    // is "DR. " with a trailing blank.
    QStringList names;
    for (const QString &name : {doctor.firstName, doctor.middleName, doctor.lastName}) {
        if (!name.trimmed().isEmpty()) {
            names << name.trimmed();
        }
    }
    return QStringLiteral("DR. ") + names.join(QLatin1Char(' '));
}

QString DoctorNames::assessmentButtonText(const LineLookup::Doctor &doctor)
{
    // This is the name box text with the title in front, so it keeps the comma without a blank.
    return QStringLiteral("DR. ") + nameBoxText(doctor);
}
