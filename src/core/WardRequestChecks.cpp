// The ward-request checks of the pharmacy and supply entry.
#include "core/WardRequestChecks.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"

namespace {

// The trailing blank is part of the title that every check's question shows.
const QString MessageTitle = QStringLiteral("Message ");

// A ward-request check: a row found asks the question (the opening text, the row's date field trimmed,
// the closing text); true when the user gave the answer that abandons the item.
struct WardCheck
{
    // This stored procedure is called with the trimmed id number, item code and request type, in
    // that order.
    const char *procedure;
    // This is the column of the found row whose trimmed text goes between the opening and the
    // closing.
    const char *dateField;
    const char *opening;
    const char *closing;
    ui::Buttons buttons;
    ui::Icon icon;
    // This is the answer that means the item is abandoned; any other answer keeps it.
    ui::Answer abandon;
};

bool runWardCheck(const WardCheck &check, const QString &idNum, const QString &itemCode, const QString &requestType)
{
    db::Recordset row = gSession->sqlconnection()->call(QString::fromLatin1(check.procedure),
                                                        {idNum.trimmed(), itemCode.trimmed(), requestType.trimmed()});
    // No row means there is nothing to ask, so the item goes ahead without a message.
    if (row.Eof()) {
        row.Close();
        return false;
    }
    // The date is read before Close, while the row is still open.
    const QString date = row[QString::fromLatin1(check.dateField)].toString().trimmed();
    row.Close();
    // The parts are joined with no added spacing, so only the blanks already inside opening and
    // closing separate them from the date.
    const QString question = QString::fromLatin1(check.opening) + date + QString::fromLatin1(check.closing);
    return ui::message(question, check.buttons, check.icon, MessageTitle) == check.abandon;
}

} // namespace

bool CheckExamAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &requestType)
{
    // Asks OK/Cancel with no icon: Cancel abandons the item and OK proceeds. The check is static,
    // so it is built once, on the first call.
    static const WardCheck requested {"STATION..Nurse_CheckExamStatus",
                                      "RequestDate",
                                      " The Item is already requested at ",
                                      ". Do you want to proceed? ",
                                      ui::Buttons::OKCancel,
                                      ui::Icon::None,
                                      ui::Answer::Cancel};
    return runWardCheck(requested, idNum, itemCode, requestType);
}

bool CheckExamPostedToday(const QString &idNum, const QString &itemCode, const QString &requestType)
{
    // Asks Yes/No with a critical icon: No abandons the repeat and Yes lets it go ahead.
    static const WardCheck posted {"STATION..Nurse_CheckExam_Posted",
                                   "processdate",
                                   "This Request has been PROCCESSED TODAY AT ",
                                   "! Do you wish to REPEAT it ?",
                                   ui::Buttons::YesNo,
                                   ui::Icon::Critical,
                                   ui::Answer::No};
    return runWardCheck(posted, idNum, itemCode, requestType);
}
