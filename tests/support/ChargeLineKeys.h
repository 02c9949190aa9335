// A charge line keyed into a request window's grid as a clerk keys it, from the Department cell of
// an empty line: the department, Enter, then what the line's kind asks. An exam or a fee opens the
// catalog lookup's pick list at once; the caller scripts that list first (pickFromCatalogList).
#pragma once

#include <QString>

class ScriptedUi;

namespace keys {

// The catalog lookup's next pick list (exams, doctors, items) opens with the focus in its search
// box: `search` is typed there and the first row taken with Enter.
void pickFromCatalogList(ScriptedUi &ui, const QString &search);

// An exam: the pick list fills the code; Type left "ROUTINE" or set by `typeKey` ("s"); quantity 1.
void chargeExam(const QString &typeKey = QString());
// A professional or reader's fee ("md", "fn"): the pick list names the doctor; the amount typed.
void chargeFee(const QString &department, const QString &amount);
// A medicine or supply by its item number, with the quantity typed.
void chargeItem(const QString &department, const QString &code, const QString &quantity);

} // namespace keys
