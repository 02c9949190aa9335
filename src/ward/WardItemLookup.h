// The look-ups of the ward request entry grid: items through the medicine item component and its pick
// list, dosages through the catalog lookup, and the nursing station's checks for earlier requests.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <optional>

class QLineEdit;
struct WardRequestKind;

class WardItemLookup
{
public:
    struct Item
    {
        QString code;
        QString name;
        bool inactive = false;
        Money priceIn; // in-patient selling price
        Money priceOut; // out-patient selling price
    };

    struct Dosage
    {
        QString code;
        QString frequency;
    };

    explicit WardItemLookup(const WardRequestKind &kind);

    // The item of the window's list with that code, or none.
    std::optional<Item> findItem(const QString &code) const;
    // The pick list of the window's items, searched by the letters the editor holds and titled for
    // the window; the code chosen, "" when it was closed without a choice.
    QString pickItem(const QLineEdit &editor) const;
    // The dosage a typed code or name stands for (a pick list when several match), or none.
    std::optional<Dosage> findDosage(const QString &text) const;
    // Whether the user abandons an item that the patient's ward already requested and is still
    // waiting for, or that was processed today (each may ask the user).
    bool abandonedAsRequested(const QString &idNum, const QString &code) const;
    bool abandonedAsProcessedToday(const QString &idNum, const QString &code) const;

    // Each word capitalised, the rest in lower case ("List of Medicines" -> "List Of Medicines").
    static QString properCase(const QString &text);

private:
    const WardRequestKind &m_kind;
};
