// The production message box: a QMessageBox with the first button as default and an arrow pointer.
#include "platform/ui/QtMessageBox.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <stdexcept>

namespace ui {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

} // namespace

Answer QtMessageBox::show(const Message &message)
{
    // Without a screen nobody can answer: fail at once instead of waiting for ever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        throw std::logic_error(("A message box was shown where no one can answer it: " + message.text).toStdString());
    }
    const QList<Answer> answers = answersOf(message.buttons);
    QMessageBox box(qtIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (Answer answer : answers) {
        box.addButton(qtButton(answer));
    }
    const Answer defaultAnswer = message.defaultAnswer.value_or(answers.first());
    box.setDefaultButton(qtButton(answers.contains(defaultAnswer) ? defaultAnswer : answers.first()));
    // A short text must not make the box too narrow for its title: a strut across the box's grid
    // keeps the width the title bar needs.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    // A wait cursor set by the interrupted handler must not hide that the box wants an answer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    for (Answer answer : answers) {
        if (box.clickedButton() == box.button(qtButton(answer))) {
            return answer;
        }
    }
    // Closed without a button (only possible where Esc maps to Cancel or the single button).
    return answers.contains(Answer::Cancel) ? Answer::Cancel : answers.first();
}

} // namespace ui
