// The pharmacy and central-supply kinds of the ward request window.
#include "ward/WardRequestKind.h"

const WardRequestKind &WardRequestKind::pharmacy()
{
    // The values follow WardRequestKind's field order. The Freq. column is kept, there is no frame
    // and no selector, everyone pays the in-patient price, and the out-patient search starts from
    // its picker without a cash-basis check.
    static const WardRequestKind kind {QStringLiteral("Pharmacy Request Entry"),
                                       QStringLiteral("PH"),
                                       false,
                                       true,
                                       QStringLiteral("List of Medicines"),
                                       Corvane_MedItem::clsDrug::ItemList::Medicines,
                                       true,
                                       QString(),
                                       false,
                                       false,
                                       false};
    // A function-local static is built once, on the first call, and returned by reference, so the
    // objects that keep a const reference to it can rely on it staying alive.
    return kind;
}

const WardRequestKind &WardRequestKind::centralSupply()
{
    // The grid sits in the item-list frame and there is no Freq. column. The supplies list is used
    // with selector "21", out-patients pay the out-patient price, and the out-patient search
    // starts from the name with the cash-basis check.
    static const WardRequestKind kind {QStringLiteral("CSS Request Entry"),
                                       QStringLiteral("CS"),
                                       true,
                                       false,
                                       QStringLiteral("List of Supplies"),
                                       Corvane_MedItem::clsDrug::ItemList::Supplies,
                                       false,
                                       QStringLiteral("21"),
                                       true,
                                       true,
                                       true};
    return kind;
}
