// Charge lines keyed into a request window's grid.
#include "support/ChargeLineKeys.h"

#include "platform/suite/CatalogList.h"
#include "support/Keyboard.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace keys {

void pickFromCatalogList(ScriptedUi &ui, const QString &search)
{
    ui.onModal<Corvane_Catalog::frmCatalogList>([search](Corvane_Catalog::frmCatalogList &list) {
        ASSERT_EQ(QApplication::focusWidget(), list.txtSearch.get());
        type(search);
        press(Qt::Key_Return);
    });
}

void chargeExam(const QString &typeKey)
{
    type(QStringLiteral("nu"));
    press(Qt::Key_Return); // the exam list opens at once and fills the code
    press(Qt::Key_Return); // the code is taken, on to Type
    if (!typeKey.isEmpty()) {
        type(typeKey);
    }
    press(Qt::Key_Return); // on to Quantity
    press(Qt::Key_Return); // quantity 1, on to the next line
}

void chargeFee(const QString &department, const QString &amount)
{
    type(department);
    press(Qt::Key_Return); // the doctor list opens at once
    press(Qt::Key_Return); // the code is taken, on to Amount
    type(amount);
    press(Qt::Key_Return);
}

void chargeItem(const QString &department, const QString &code, const QString &quantity)
{
    type(department);
    press(Qt::Key_Return);
    type(code);
    press(Qt::Key_Return); // the item by its number, on to Type
    press(Qt::Key_Return); // on to Quantity
    type(quantity);
    press(Qt::Key_Return);
}

} // namespace keys
