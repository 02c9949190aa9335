// Reusable key rules of input controls.
#include "platform/ui/KeyRules.h"

#include "platform/ui/KeyCodes.h"

#include <QString>
#include <QWidget>

namespace ui {

int upperCaseKey(int keyAscii)
{
    // Codes below Space (Enter 13, Backspace 8) pass unchanged; others go through QChar::toUpper,
    // so 'a' (97) becomes 65.
    if (keyAscii < vbKeySpace) {
        return keyAscii;
    }
    return QChar(static_cast<char16_t>(keyAscii)).toUpper().unicode();
}

int backquoteKey(int keyAscii)
{
    return keyAscii == '\'' ? '`' : keyAscii;
}

int numericKey(int keyAscii)
{
    // A character outside the set becomes 0, which swallows it: '5' passes, 'x' gives 0; codes
    // below Space pass, so Backspace and Enter still work.
    static const QString allowed = QStringLiteral("1234567890.+-");
    if (keyAscii < vbKeySpace || allowed.contains(QChar(static_cast<char16_t>(keyAscii)))) {
        return keyAscii;
    }
    return 0;
}

int amountKey(int keyAscii)
{
    // The same as numericKey with a comma allowed and no signs.
    static const QString allowed = QStringLiteral("1234567890.,");
    if (keyAscii < vbKeySpace || allowed.contains(QChar(static_cast<char16_t>(keyAscii)))) {
        return keyAscii;
    }
    return 0;
}

int applyKeyRules(KeyRules rules, int keyAscii)
{
    // The rules run in this order; once one gives 0, each later rule sees a code below Space and
    // keeps it 0.
    if (rules.testFlag(KeyRule::UpperCase)) {
        keyAscii = upperCaseKey(keyAscii);
    }
    if (rules.testFlag(KeyRule::Backquote)) {
        keyAscii = backquoteKey(keyAscii);
    }
    if (rules.testFlag(KeyRule::Numeric)) {
        keyAscii = numericKey(keyAscii);
    }
    if (rules.testFlag(KeyRule::Amount)) {
        keyAscii = amountKey(keyAscii);
    }
    return keyAscii;
}

bool refusesCharacter(char32_t c, bool multiLine)
{
    // Control characters and DEL are refused, except line feed and carriage return in a multi-line
    // control; a format character (category Cf) is refused only on a single line.
    if (c < vbKeySpace || c == 0x7f) {
        return !(multiLine && (c == u'\n' || c == u'\r'));
    }
    return !multiLine && QChar::category(c) == QChar::Other_Format;
}

QString typedForm(const QString &text, KeyRules rules, const std::function<void(int &keyAscii)> &keyPress,
                  bool keepLineBreaks)
{
    // Replays text as if typed: each character goes through the key rules and keyPress, and the
    // result is appended, erases or is dropped.
    QString typed;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == u'\n' && keepLineBreaks) {
            typed += c;
            continue;
        }
        const bool pair = c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text.at(at + 1)) : c.unicode();
        // A carriage return is no line break of its own: the line feed beside it is.
        if (c == u'\r' || refusesCharacter(code, keepLineBreaks)) {
            // For a surrogate pair this extra step and the loop's own step skip both halves.
            at += pair ? 1 : 0;
            continue;
        }
        int keyAscii = applyKeyRules(rules, c.unicode());
        if (keyAscii != 0 && keyPress) {
            keyPress(keyAscii);
        }
        if (keyAscii == vbKeyBack) {
            // Backspace erases the last character but never a kept line break: with "ab" typed, a
            // 'c' that keyPress turns into 8 leaves "a".
            if (!typed.isEmpty() && typed.back() != u'\n') {
                typed.chop(1);
            }
        } else if (keyAscii >= vbKeySpace) {
            typed += QChar(static_cast<char16_t>(keyAscii));
        }
    }
    return typed;
}

void focusNextField(QWidget *from)
{
    // Goes once around the focus chain and stops on returning to from; when nothing qualifies the
    // focus stays where it was.
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        // A control's own parts (the edit box of a combo box) are not a next field.
        const bool partOfFrom = from->isAncestorOf(next) || next->focusProxy() == from;
        // The next field must be in the same window, visible, enabled and reachable with Tab.
        if (!partOfFrom && next->window() == from->window() && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace ui
