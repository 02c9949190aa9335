// A multi-line text box raising KeyDown, KeyPress and Change.
#include "platform/ui/MultiLineTextBox.h"

#include "platform/ui/PasteCheck.h"

#include <QKeyEvent>
#include <QMimeData>

namespace ui {

MultiLineTextBox::MultiLineTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // The document also reports changes of layout and format; only a changed text is a Change.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (now != m_lastText) {
            m_lastText = now;
            emit Change();
        }
    });
}

void MultiLineTextBox::setText(const QString &text)
{
    if (text != toPlainText()) {
        setPlainText(text);
    }
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    // The paste keys paste (through insertFromMimeData); they type nothing themselves.
    if (event->matches(QKeySequence::Paste)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    raiseKeyEvents(this, event, [this](QKeyEvent *key) { QPlainTextEdit::keyPressEvent(key); });
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    dispatchInputMethod(this, event, [this](QInputMethodEvent *rest) { QPlainTextEdit::inputMethodEvent(rest); });
}

} // namespace ui

namespace ui {

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        return;
    }
    QString pasted = trimmedPaste(source->text());
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString typed = typedForm(
        pasted, keyRules(), [this](int &keyAscii) { Q_EMIT KeyPress(keyAscii); }, true);
    if (!takenWhole(pasted, typed)) {
        refusePaste(this, pasted);
        return;
    }
    insertPlainText(typed);
}

} // namespace ui
