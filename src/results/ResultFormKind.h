// Which result form an exam opens, by the exam catalogue's form type.
#pragma once

#include <QString>

namespace db {
class Connection;
}

enum class ResultFormKind {
    General, // the general imaging form: any form type but those below, none, or no catalogue row
    Renal, // "G"
    RadioImmunoassay, // "R"
    Perfusion, // "M"
    Therapy, // "T": no result form
};

// The form type compared exactly, case included.
ResultFormKind resultFormKindOf(const QString &formType);

// The form type of an exam code in the catalogue: its FormType as text, "" for a null or when the
// catalogue has no such code.
QString examFormType(db::Connection &connection, const QString &examCode);
