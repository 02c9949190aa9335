// The money box: amount characters only, pastes checked whole, the amount or a refusal naming the box.
#include "platform/ui/MoneyBox.h"

#include "platform/ui/MessageBox.h"
#include "platform/value/AmountEntry.h"

#include <algorithm>

namespace ui {

MoneyBox::MoneyBox(const QString &name, QWidget *parent)
    : TextBox(parent)
    , m_name(name)
{
    // Typed keys are limited to amount characters; pastes are checked separately in pasteText().
    setKeyRules(KeyRule::Amount);
}

std::optional<Money> MoneyBox::amount() const
{
    // Blank or whitespace-only text counts as a default Money rather than a failure.
    if (text().trimmed().isEmpty()) {
        return Money();
    }
    return AmountEntry::parse(text());
}

std::optional<Money> MoneyBox::takeAmount()
{
    const std::optional<Money> taken = amount();
    if (!taken) {
        refuse(text());
        setFocus();
        selectAll();
    }
    return taken;
}

void MoneyBox::pasteText(const QString &text)
{
    const QString pasted = text.trimmed();
    QString result = this->text();
    // The result is worked out before pasting. For example, with "100" and "00" selected (start 1,
    // length 2), pasting "5" gives "15".
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    result.replace(at, int(selectedText().size()), pasted);
    const bool amountCharacters = std::all_of(pasted.begin(), pasted.end(), AmountEntry::isAmountCharacter);
    // A paste is refused if any pasted character is not an amount character, or if the result is
    // non-blank but does not parse. Pasting into an empty box a text that trims to nothing is let
    // through.
    if (!amountCharacters || (!result.trimmed().isEmpty() && !AmountEntry::parse(result))) {
        refuse(pasted);
        return;
    }
    // The trimmed text is pasted, so the box gets what was checked.
    TextBox::pasteText(pasted);
}

void MoneyBox::refuse(const QString &text)
{
    // The refusal uses the title "Message", not defaultTitle().
    message(AmountEntry::refusal(m_name, text), Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
}

} // namespace ui
