// Pastes taken whole or refused whole, and the names boxes go by in messages.
#include "platform/ui/PasteCheck.h"

#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

// Dynamic property names are stored on the widgets, so no widget class needs a field for them.
const char *const EntryNameProperty = "vintrelEntryName";
const char *const CellEditorProperty = "vintrelCellEditor";

// Turns a label's text into a name. For example, "&Rate A: " loses its '&' to give "Rate A: ", is
// trimmed to "Rate A:", and has its colons chopped to give "Rate A". It is trimmed again for cases
// such as "Name :".
QString captionOf(const QLabel *label)
{
    QString caption = label->text();
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    return caption.trimmed();
}

} // namespace

QString trimmedPaste(const QString &text)
{
    return text.trimmed();
}

// A length difference means a character was dropped or added, which counts as a change. Equal
// length is then checked character by character. For example, "o'k" typed as "O`K" is taken whole.
bool takenWhole(const QString &pasted, const QString &typed)
{
    if (pasted.size() != typed.size()) {
        return false;
    }
    for (qsizetype at = 0; at < pasted.size(); ++at) {
        const QChar from = pasted.at(at);
        const QChar to = typed.at(at);
        const bool same = from == to || from.toUpper() == to || from.toLower() == to;
        // Apart from a change of case, the only change allowed is an apostrophe that became a
        // backquote.
        if (!same && !(from == u'\'' && to == u'`')) {
            return false;
        }
    }
    return true;
}

bool holdsControlCharacter(const QString &text, bool multiLine)
{
    // Decoding to UCS-4 checks a surrogate pair as one code point instead of two halves.
    const QList<uint> codes = text.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [multiLine](uint c) { return refusesCharacter(c, multiLine); });
}

void refuseTypedControlCharacter(const QWidget *box)
{
    message(
        QStringLiteral("%1 takes no control characters or invisible codes: the key was not typed.").arg(entryName(box)),
        Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
}

void refusePaste(const QWidget *box, const QString &text)
{
    // A box counts as multi-line exactly when it is a QPlainTextEdit, so line breaks are allowed
    // there.
    if (holdsControlCharacter(text, qobject_cast<const QPlainTextEdit *>(box) != nullptr)) {
        message(QStringLiteral("%1 takes no control characters (a tab, a line break on a single line or an invisible "
                               "code): the pasted text holds one. Nothing was pasted.")
                    .arg(entryName(box)),
                Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    // Only text with no control characters is quoted in the message.
    message(QStringLiteral("%1: \"%2\" cannot be pasted, as the box does not take all of it. Nothing was pasted.")
                .arg(entryName(box), text),
            Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
}

QString withInserted(const QLineEdit &edit, const QString &text)
{
    QString result = edit.text();
    // With a selection, the text replaces it from its start; otherwise it goes in at the caret
    // with length 0.
    const int at = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    result.replace(at, int(edit.selectedText().size()), text);
    return result;
}

bool fitsMaxLength(const QWidget *box, const QLineEdit &edit, qsizetype length)
{
    // For example, with maxLength 10, a box holding 8 characters and a 4-character paste gives a
    // length of 12. The message is shown and the answer is false.
    if (length <= edit.maxLength()) {
        return true;
    }
    message(QStringLiteral("%1 takes at most %2 characters; with the pasted text it would hold %3. Nothing was pasted.")
                .arg(entryName(box))
                .arg(edit.maxLength())
                .arg(length),
            Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
    return false;
}

void refuseWiderThanColumn(const QWidget *box, const QString &text)
{
    message(QStringLiteral("%1 takes no more than its column shows; the pasted text of %2 characters does not fit. "
                           "Nothing was pasted.")
                .arg(entryName(box))
                .arg(text.size()),
            Buttons::OK, Icon::Exclamation, QStringLiteral("Message"));
}

void setEntryName(QWidget *box, const QString &name)
{
    box->setProperty(EntryNameProperty, name);
}

QString entryName(const QWidget *box)
{
    // An explicitly set name, such as a cell editor's column title, takes priority over any label.
    const QString set = box->property(EntryNameProperty).toString();
    if (!set.isEmpty()) {
        return set;
    }
    const QWidget *parent = box->parentWidget();
    if (parent) {
        // Only labels that are direct children of the same parent are looked at.
        const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        const QLabel *before = nullptr;
        for (const QLabel *label : labels) {
            // A buddy label wins as soon as it is found, visible or not, as long as its caption is
            // not empty.
            if (label->buddy() == box && !captionOf(label).isEmpty()) {
                return captionOf(label);
            }
            // A label on the box's line that ends left of it; the nearest one names it.
            const QRect at = label->geometry();
            const QRect boxAt = box->geometry();
            // Vertical ranges that overlap mean the label and the box are on the same line.
            const bool sameLine = at.top() < boxAt.bottom() && boxAt.top() < at.bottom();
            // Among visible, non-empty labels wholly left of the box, the one with the largest
            // right edge is the nearest.
            if (label->isVisible() && sameLine && at.right() < boxAt.left() && !captionOf(label).isEmpty()
                && (!before || at.right() > before->geometry().right())) {
                before = label;
            }
        }
        if (before) {
            return captionOf(before);
        }
    }
    // When no name and no label is found, the result is the objectName, which may itself be empty.
    return box->objectName();
}

void markCellEditor(QWidget *editor)
{
    editor->setProperty(CellEditorProperty, true);
}

bool isCellEditor(const QWidget *control)
{
    // A widget that was never marked has no property, so toBool() gives false.
    return control->property(CellEditorProperty).toBool();
}

} // namespace ui
