// What makes one result form what it is on the frame that every result form shares: its controls
// by name in each state, its keys, the saved result it reads back and the call that saves it.
#pragma once

#include "results/ResultStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

struct ResultFormConfig
{
    // One value of the save call, in the call's order.
    struct SaveValue
    {
        enum class From {
            Box, // the text of the control named box
            PatientType,
            RequestNum,
            ItemCode,
            User, // the signed-in employee's code
            ResultDateTime, // the result's date and time (ResultTexts::resultDateTimeText)
        };
        From from = From::Box;
        QString box;
        bool trimmed = false;

        static SaveValue of(const QString &box, bool trimmed = false) { return {From::Box, box, trimmed}; }
        static SaveValue of(From from, bool trimmed = false) { return {from, QString(), trimmed}; }
    };

    // A column of the saved result and the control that shows it. Columns read in cancellation
    // too are marked so; the others only when the result is opened for viewing and editing.
    struct SavedField
    {
        QString column;
        QString control;
        bool inCancellation = true;
    };

    QString caption; // the window's title
    QString header = QStringLiteral("Result Entry"); // the title label inside the window
    // Texts the form's load puts into boxes besides the result date and the case-number prefix.
    QList<QPair<QString, QString>> loadTexts;

    // The first doctor of the form (the attending doctor, or the perfusion study's cardiologist):
    // its label, its code and name boxes and the request row's columns they are filled from.
    QString doctorLabel = QStringLiteral("Attending Dr.");
    QString doctorCodeBox = QStringLiteral("txtAttendingDrCode");
    QString doctorNameBox = QStringLiteral("txtAttendingDr");
    QString doctorCodeColumn = QStringLiteral("AttendingDocCode");
    QString doctorNameColumn = QStringLiteral("AttendingDocName");
    // The first doctor below the requesting doctor rather than above.
    bool firstDoctorLast = false;

    // The saved result: the statement of each mode (its one value the trimmed request number) and
    // the columns shown.
    QString savedStatement;
    QString cancellationSavedStatement; // "" for the same statement
    QList<SavedField> savedFields;

    // Boxes disabled when a saved result opens for viewing (the case number is also locked) and
    // for cancellation; boxes Edit enables; boxes Clear empties.
    QStringList viewingDisabled;
    QStringList cancellationDisabled;
    QStringList editEnables;
    QStringList clearBoxes;

    // Keys: boxes whose apostrophe becomes a backquote, boxes where F5 offers the symbol picker,
    // and where Enter moves the focus.
    QStringList backquoteBoxes;
    QStringList symbolBoxes;
    QList<QPair<QString, QString>> enterMoves;
    QString firstFocus = QStringLiteral("txtCaseNum");

    // Saving, printing and revoking.
    QString saveProcedure;
    QList<SaveValue> saveValues;
    ResultStore::CaseLogBook caseLogBook = ResultStore::CaseLogBook::Department;
    QString reportFile;
    // Shown after a failed revoke has been rolled back; "" shows the failure's own text.
    QString revokeFailureText;

    QString savedStatementFor(bool cancellation) const
    {
        return cancellation && !cancellationSavedStatement.isEmpty() ? cancellationSavedStatement : savedStatement;
    }

    // The values every save call begins with: the hospital and admission numbers, the request
    // number, the case number, the patient type, the first doctor's and the requesting doctor's
    // codes (all trimmed) and the exam's code.
    static QList<SaveValue> requestValues(const QString &doctorCodeBox);
};

// What the save values are read from.
struct ResultSaveSources
{
    std::function<QString(const QString &box)> boxText;
    QString patientType;
    QString requestNum;
    QString itemCode;
    QString user;
    QString resultDateTime;
};

// The save call's values in order, each trimmed where the form says so.
QList<Value> resultSaveValues(const QList<ResultFormConfig::SaveValue> &values, const ResultSaveSources &sources);
