// A text box for an amount of money: takes only amount characters, refuses a pasted text that is no
// amount, and gives its amount or refuses it with a message naming the box.
#pragma once

#include "platform/ui/TextBox.h"
#include "platform/value/Money.h"

#include <optional>

namespace ui {

class MoneyBox : public TextBox
{
    Q_OBJECT

public:
    // name: what the box is called in its messages ("Rate A").
    explicit MoneyBox(const QString &name, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    // The amount the box holds (AmountEntry): 0 when empty, nullopt when its text is no amount.
    std::optional<Money> amount() const;
    // The amount; when the text is no amount, the message naming the box is shown, the box gets
    // the focus with its text selected, and the answer is nullopt.
    std::optional<Money> takeAmount();

    // A paste whose result would be no amount is refused with the box's message; the text stays.
    void pasteText(const QString &text) override;

private:
    void refuse(const QString &text);

    QString m_name;
};

} // namespace ui
