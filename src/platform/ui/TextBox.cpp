// A single-line text box raising KeyDown, KeyPress and Change.
#include "platform/ui/TextBox.h"

#include "platform/ui/PasteCheck.h"
#include "platform/ui/PasteRoute.h"

namespace ui {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
    PasteRoute::install(this, [this](const QString &text) { pasteText(text); });
}

QSize TextBox::minimumSizeHint() const
{
    constexpr int ShortEntry = 10;
    QSize least = QLineEdit::minimumSizeHint();
    // The size hint is room for 17 'x' plus the box's frame and margins.
    const QFontMetrics metrics = fontMetrics();
    const int chrome = sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // Digits are wider than the average character; one more leaves room for the caret.
    const int character = qMax(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const int characters = qMin(maxLength(), ShortEntry) + 1;
    least.setWidth(qMax(least.width(), chrome + characters * character));
    return least;
}

void TextBox::pasteText(const QString &text)
{
    const QString pasted = trimmedPaste(text);
    const QString typed = typedForm(pasted, keyRules(), [this](int &keyAscii) { Q_EMIT KeyPress(keyAscii); });
    if (!takenWhole(pasted, typed)) {
        refusePaste(this, pasted);
        return;
    }
    const QString result = withInserted(*this, typed);
    if (m_pasteGate && !m_pasteGate(result, pasted)) {
        return;
    }
    if (!fitsMaxLength(this, *this, result.size())) {
        return;
    }
    insert(typed);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QLineEdit::keyPressEvent(key); });
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QLineEdit::inputMethodEvent(rest); });
}

} // namespace ui
