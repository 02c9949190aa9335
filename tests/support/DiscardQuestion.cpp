// The ways a window is closed, and the question it asks before discarding entries not saved.
#include "support/DiscardQuestion.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace discard {

std::vector<Closing> closings(QAbstractButton *closeButton, QWidget *box, QWidget *window)
{
    return {
        {"Close",
         [closeButton] {
             closeButton->click();
         }},
        {"Esc",
         [box] {
             QTest::keyClick(box, Qt::Key_Escape);
         }},
        {"the close box",
         [window] {
             window->close();
         }},
    };
}

ExpectedMessage &expectQuestion(ScriptedUi &ui, const QString &question, ui::Answer answer)
{
    return ui.expectMessage(question, answer)
        .withButtons(ui::Buttons::YesNo)
        .withIcon(ui::Icon::Question)
        .withTitle(QStringLiteral("Message"))
        .withDefault(ui::Answer::No);
}

} // namespace discard
