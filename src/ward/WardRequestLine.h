// One line of a ward request as typed values: what the entry grid edits and draws, and what the save
// writes into the nursing station's log book.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <optional>

struct WardRequestLine
{
    // A line for an item outside the lists: its description is typed and it is priced by whoever
    // fills the request.
    static inline const QString FreeLineCode = QStringLiteral("00");

    QString code; // the item's code, or FreeLineCode
    QString description;
    QString freq; // the dosage code
    std::optional<Money> quantity; // a decimal ("1.5"); none until typed or given by the dosage
    std::optional<Money> amount; // the unit price until there is a quantity, then price x quantity
    QString remarks;
    QString spare; // "0" after an item look-up
    // The item's selling prices, from its look-up.
    std::optional<Money> priceIn; // in-patient
    std::optional<Money> priceOut; // out-patient
    // The line's number shows with a leading blank until the lines are numbered again.
    bool spacedNumber = true;

    bool isFreeLine() const { return code.trimmed() == FreeLineCode; }
    // Some entry was made on the line.
    bool hasEntries() const
    {
        return !code.trimmed().isEmpty() || !description.trimmed().isEmpty() || !freq.trimmed().isEmpty() || quantity
            || amount || !remarks.trimmed().isEmpty() || !spare.trimmed().isEmpty() || priceIn || priceOut;
    }
};
