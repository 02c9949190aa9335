// Program-wide services: stock-card posting, the ward-request checks, the server's clock, small text and grid helpers.
#include "core/ModuleServices.h"

#include "core/Globals.h"
#include "platform/value/Format.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// The title every ward-check message box uses, trailing blank included.
const QString MessageTitle = QStringLiteral("Message ");

// A ward-request check: a row found asks the question (the opening text, the row's date field trimmed,
// the closing text); true when the user gave the answer that abandons the item.
struct WardCheck
{
    const char *procedure;
    const char *dateField;
    const char *opening;
    const char *closing;
    ui::Buttons buttons;
    ui::Icon icon;
    ui::Answer abandon;
};

// The three arguments are trimmed before the procedure is called. When it returns no row, nothing
// is asked and the item stands.
bool runWardCheck(const WardCheck &check, const QString &idNum, const QString &itemCode, const QString &requestType)
{
    db::Recordset row = gSession->sqlconnection()->call(QString::fromLatin1(check.procedure),
                                                        {idNum.trimmed(), itemCode.trimmed(), requestType.trimmed()});
    if (row.Eof()) {
        row.Close();
        return false;
    }
    // The date is read and the row closed before the message opens, so no recordset stays open
    // while the user decides.
    const QString date = row[QString::fromLatin1(check.dateField)].toString().trimmed();
    row.Close();
    const QString question = QString::fromLatin1(check.opening) + date + QString::fromLatin1(check.closing);
    // Only the check's abandoning answer gives true. For the "already requested" check, Cancel
    // abandons the item and OK proceeds.
    return ui::message(question, check.buttons, check.icon, MessageTitle) == check.abandon;
}

} // namespace

void PostStockCard(const QString &stockSource, const QString &hospNum, const QString &idNum, const QString &itemCode,
                   const QString &refNum, const Money &quantity, const Money &amount, const QString &spare,
                   const QString &locationID, const QString &room)
{
    // One integer zero, used at two positions of the list.
    const Value zero(qint64(0));
    // The list has a fixed order: stockSource fills two neighbouring positions, and three
    // positions are std::nullopt rather than a Value. The time comes from platform::now, formatted
    // by format::MMddyyyyhhmm.
    const QList<Corvane_MedItem::StockCardValue> values {
        Value(hospNum),
        Value(idNum),
        Value(itemCode),
        Value(format::MMddyyyyhhmm(platform::now())),
        Value(refNum),
        Value(quantity),
        zero,
        Value(amount),
        Value(gSession->employeecode()),
        Value(QStringLiteral("PRN")),
        Value(spare),
        Value(locationID),
        Value(QString()),
        Value(room),
        zero,
        Value(stockSource),
        Value(stockSource),
        Value(QString()),
        std::nullopt,
        std::nullopt,
        std::nullopt,
        Value(QStringLiteral("O")),
    };
    // gMedItem and gSession must be set before this is called; both are dereferenced unchecked.
    gMedItem->Drug().AppendStockCard(values);
}

bool CheckExamAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &requestType)
{
    // Built once, on the first call.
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
    // Here the box offers Yes and No with a critical icon: No abandons the item, Yes repeats the
    // request.
    static const WardCheck posted {"STATION..Nurse_CheckExam_Posted",
                                   "processdate",
                                   "This Request has been PROCCESSED TODAY AT ",
                                   "! Do you wish to REPEAT it ?",
                                   ui::Buttons::YesNo,
                                   ui::Icon::Critical,
                                   ui::Answer::No};
    return runWardCheck(posted, idNum, itemCode, requestType);
}

void GetServerDate()
{
    // GETDATE() gives the server's time, unlike the workstation clock PostStockCard uses. Each
    // call overwrites gServerDate.
    db::Recordset clock = gSession->sqlconnection()->execute(QStringLiteral("select GETDATE() AS Tdate"));
    gServerDate = clock[QStringLiteral("Tdate")].toDateTime();
    clock.Close();
}

QString TrimUpper(const QString &text)
{
    return text.trimmed().toUpper();
}

void SetGridHeader(ui::FlexGrid &grid, qint16 columnCount, const QString &titles)
{
    // The same column and title walk as in GridHeaders.cpp: titles go from column 1, each ending
    // at a "?".
    grid.setCols(columnCount);
    qsizetype start = 0;
    for (int col = 1; col < columnCount; ++col) {
        const qsizetype end = titles.indexOf(QLatin1Char('?'), start);
        if (end < 0) {
            break;
        }
        grid.setCol(col);
        grid.setTextMatrix(0, col, titles.mid(start, end - start));
        start = end + 1;
    }
}

void SetGridAlignment(ui::FlexGrid &grid, const QString &alignments)
{
    int col = 0;
    // As in GridHeaders.cpp, only "<", ">" and "^" take a column, counted from 0.
    for (const QChar code : alignments) {
        int alignment = -1;
        if (code == QLatin1Char('<')) {
            alignment = ui::FlexGrid::AlignLeftCenter;
        } else if (code == QLatin1Char('>')) {
            alignment = ui::FlexGrid::AlignRightCenter;
        } else if (code == QLatin1Char('^')) {
            alignment = ui::FlexGrid::AlignCenterCenter;
        }
        if (alignment < 0) {
            continue;
        }
        if (col < grid.Cols()) {
            grid.setColAlignment(col, alignment);
        }
        ++col;
    }
}

QString VarToText(const Value &value)
{
    // The blank test trims the value's text, so a text of only blanks gives "". A non-blank text
    // such as " AB " is returned untrimmed.
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        return QString();
    }
    // An Integer 42 gives "42". A Decimal goes through format::plain.
    switch (value.type()) {
    case Value::Type::Integer:
        return QString::number(value.toInteger());
    case Value::Type::Decimal:
        return format::plain(value.toMoney());
    default:
        return value.toString();
    }
}

void SelectAllText(QLineEdit &textBox)
{
    // Selects from position 0 over the whole length; an empty text gives an empty selection.
    textBox.setSelection(0, int(textBox.text().size()));
}
