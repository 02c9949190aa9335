// The save call's values of a result form.
#include "results/ResultFormConfig.h"

// Seven values come trimmed and the item code comes as it stands. The first doctor's box is passed
// in because forms differ in which box holds that doctor's code.
QList<ResultFormConfig::SaveValue> ResultFormConfig::requestValues(const QString &doctorCodeBox)
{
    using From = SaveValue::From;
    return {SaveValue::of(QStringLiteral("txtHospNum"), true),
            SaveValue::of(QStringLiteral("txtIdNum"), true),
            SaveValue::of(From::RequestNum, true),
            SaveValue::of(QStringLiteral("txtCaseNum"), true),
            SaveValue::of(From::PatientType, true),
            SaveValue::of(doctorCodeBox, true),
            SaveValue::of(QStringLiteral("txtRequestingDrCode"), true),
            SaveValue::of(From::ItemCode)};
}

QList<Value> resultSaveValues(const QList<ResultFormConfig::SaveValue> &values, const ResultSaveSources &sources)
{
    using From = ResultFormConfig::SaveValue::From;
    // Each SaveValue adds exactly one Value at its own position, so the order of the list is the
    // order of the procedure's parameters.
    QList<Value> call;
    for (const ResultFormConfig::SaveValue &value : values) {
        QString text;
        switch (value.from) {
        case From::Box:
            // Box texts are read through the caller's boxText function at the moment of the call,
            // not when the list was built.
            text = sources.boxText(value.box);
            break;
        case From::PatientType:
            text = sources.patientType;
            break;
        case From::RequestNum:
            text = sources.requestNum;
            break;
        case From::ItemCode:
            text = sources.itemCode;
            break;
        case From::User:
            text = sources.user;
            break;
        case From::ResultDateTime:
            text = sources.resultDateTime;
            break;
        }
        // Trimming applies to whatever the source gave. For example, " 123 " marked trimmed is
        // sent as "123", and unmarked it is sent as " 123 ".
        call << Value(value.trimmed ? text.trimmed() : text);
    }
    return call;
}
