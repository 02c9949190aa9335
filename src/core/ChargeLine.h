// One charge line of a request or an assessment, as typed values: what its department and code
// look-ups accepted, what it is priced at and where it came from. No widgets and no texts: a grid
// draws it, a save or a slip writes its values into calls.
#pragma once

#include "platform/value/Money.h"

#include <QString>
#include <optional>

struct ChargeLine
{
    // Typed by the clerk, copied from a package, or loaded from a ward's request.
    enum class Origin { Entered, Package, Ward };

    // The department (revenue id) and the code as their look-ups accepted them; empty while none was.
    QString department;
    QString code;
    QString particular;
    QString type; // "ROUTINE", "STAT" or empty
    std::optional<Money> price; // the unit price; none on fee lines and lines not yet coded
    std::optional<Money> routinePrice; // an exam's routine price, the base of its STAT price
    std::optional<int> quantity; // none while the Quantity is empty (fee lines)
    std::optional<Money> amount; // none until computed or typed
    Origin origin = Origin::Entered;

    // What the department look-up gave the line.
    QString withItems; // "Y": the department's codes are items
    bool searchInventory = false; // the department's codes are searched in the inventory
    // An exam whose rate is not fixed: its Amount may be typed.
    bool amountTypable = false;
    // A stock item's (or a package item's) unit price as the inventory gives it.
    std::optional<Money> sellingPrice;
    // The stock location: the department's, then the item's.
    QString location;
    // The package the line was copied from; empty otherwise.
    QString packageCode;
    // The ward's request number of a line loaded from a ward request; empty otherwise.
    QString wardRequestNumber;
    // The department and code the ward requested on such a line, kept when the clerk changes the
    // line's own: the ward's row is found by them.
    QString wardDepartment;
    QString wardCode;
    // The exam as the ward's request names it, kept likewise: a message about the ward's request names it.
    QString wardParticular;
    // How the price and the amount were last set, which a grid's texts follow: an exam's price as its
    // look-up wrote it until the Type re-prices the line, and a package or ward line's amount as the
    // package or the ward's request lists it until the line's amount is computed or typed.
    bool priceAsLookedUp = false;
    bool amountAsListed = false;

    // A line that counts: one with an accepted code.
    bool isCoded() const { return !code.trimmed().isEmpty(); }
    // A professional or reader's fee line ("MD", "FN"): no price, no quantity, a typed amount.
    bool isFee() const { return isFeeDepartment(department); }
    static bool isFeeDepartment(const QString &department);
    // The class a cash assessment files a line under: "NU" for a nuclear-medicine line, "MD" for
    // any other (the fees). One assessment holds a code once per class.
    static QString assessmentClass(const QString &department);
    // Whether the clerk may type the line's Amount.
    bool amountOpen() const { return isFee() || amountTypable; }
    // The quantity and amount as the saves count them: none as 0.
    int quantityOrZero() const { return quantity.value_or(0); }
    // The department and code of the ward's row of the line: what the ward requested, or on a line
    // entered by hand, the line's own.
    QString wardRowDepartment() const { return wardDepartment.isEmpty() ? department : wardDepartment; }
    QString wardRowCode() const { return wardCode.isEmpty() ? code : wardCode; }
    // The exam of the ward's row: as the ward's request names it (empty where it names none), or on a
    // line entered by hand, the line's own.
    QString wardRowParticular() const { return wardCode.isEmpty() ? particular : wardParticular; }
    Money amountOrZero() const { return amount.value_or(Money()); }
};
