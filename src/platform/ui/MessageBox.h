// The one way windows show a message box: text, buttons, icon and title in, the user's answer out.
#pragma once

#include "platform/ui/Seam.h"

#include <QString>
#include <optional>

namespace ui {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The title a message box shows when it is given none.
QString defaultTitle();

struct Message
{
    QString text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    QString title; // always filled by message(): the given title or defaultTitle()
    std::optional<Answer> defaultAnswer; // the default button; none: the first
};

// Shows message boxes. The production implementation is a QMessageBox whose default button is the
// message's default answer, else the first one; tests install a scripted one.
class MessageBox : public Seam<MessageBox>
{
public:
    virtual ~MessageBox() = default;
    virtual Answer show(const Message &message) = 0;

    static MessageBox &production();
};

// Shows a message box and returns the answer. Refused while a transaction is open (see PlatformChecks.h).
Answer message(const QString &text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
               const QString &title = QString());

// As above, with the button of `defaultAnswer` the default one (Enter answers it) instead of the first.
Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer);

// Reports a failure's text (critical icon, OK, default title) without the transaction check: the
// handler guard uses it, so a failure is seen even when a transaction was left open.
void reportFailure(const QString &text);

// How many message boxes have been shown so far (a caller tells whether a step said something).
int messagesShown();

// The answers a set of buttons offers, first (default) button first.
QList<Answer> answersOf(Buttons buttons);

} // namespace ui
