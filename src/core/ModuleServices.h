// Program-wide services: stock-card posting, the ward-request checks, the server's clock, small text and grid helpers.
#pragma once

#include "platform/value/Money.h"
#include "platform/value/Value.h"

#include <QString>

class QLineEdit;

namespace ui {
class FlexGrid;
}

// Posts one stock-card line for a charged stock item through the medicine item component
// (gMedItem->Drug().AppendStockCard), timed by the workstation's clock. stockSource is "PH" or "CS".
void PostStockCard(const QString &stockSource, const QString &hospNum, const QString &idNum, const QString &itemCode,
                   const QString &refNum, const Money &quantity, const Money &amount, const QString &spare,
                   const QString &locationID, const QString &room);

// The ward-request checks of the pharmacy and supply entry (request type "PH" or "CS"). Each may ask
// the user; true means the caller abandons the item.
bool CheckExamAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &requestType);
bool CheckExamPostedToday(const QString &idNum, const QString &itemCode, const QString &requestType);

// Reads the database server's clock into gServerDate.
void GetServerDate();

// The text without leading and trailing blanks, in upper case.
QString TrimUpper(const QString &text);

// Sets the grid's column count and writes the "?"-ended titles into row 0 of columns 1 to count - 1
// (column 0 stays untitled; a title without its closing "?" and surplus titles are not written).
void SetGridHeader(ui::FlexGrid &grid, qint16 columnCount, const QString &titles);

// Walks an alignment list ("<" left, ">" right, "^" centre, anything else skipped): each code aligns
// the next column from column 0, while that column exists.
void SetGridAlignment(ui::FlexGrid &grid, const QString &alignments);

// A value as text: "" for null or a blank text, a number in its invariant plain form, anything else
// as its text unchanged.
QString VarToText(const Value &value);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit &textBox);
