// Dispatch of message boxes to the installed implementation.
#include "platform/ui/MessageBox.h"

#include "platform/ui/PlatformChecks.h"
#include "platform/ui/QtMessageBox.h"

#include <QDebug>

namespace ui {

namespace {

// Counts every message box handed to the implementation, from both message() overloads and
// reportFailure(). messagesShown() reads it so a caller can compare counts before and after a
// step.
int shownCount = 0;

// Fills in a Message with no default answer. An empty title becomes defaultTitle(), so a Message
// that reaches show() always has a title.
Message complete(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return Message {text, buttons, icon, title.isEmpty() ? defaultTitle() : title, std::nullopt};
}

} // namespace

QString defaultTitle()
{
    return QStringLiteral("Vintrel");
}

// A function-local static, built on first use and shared by every later call.
MessageBox &MessageBox::production()
{
    static QtMessageBox production;
    return production;
}

Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    ensureNoTransaction(QStringLiteral("The message \"%1\"").arg(text));
    // The count rises after the transaction check but before show() runs, so a box whose show()
    // throws is still counted.
    ++shownCount;
    return MessageBox::current().show(complete(text, buttons, icon, title));
}

Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer)
{
    ensureNoTransaction(QStringLiteral("The message \"%1\"").arg(text));
    ++shownCount;
    Message shown = complete(text, buttons, icon, title);
    // Only this overload sets defaultAnswer; the other leaves it nullopt, so the first button is
    // the default.
    shown.defaultAnswer = defaultAnswer;
    return MessageBox::current().show(shown);
}

void reportFailure(const QString &text)
{
    ++shownCount;
    try {
        // The failure is always shown with OK, a critical icon and the default title, because an
        // empty title goes through complete().
        MessageBox::current().show(complete(text, Buttons::OK, Icon::Critical, QString()));
    } catch (const std::exception &e) {
        // An exception from show() is logged and swallowed, so reporting a failure never throws in
        // turn.
        qCritical().noquote() << "Could not report the failure" << text << ":" << e.what();
    }
}

int messagesShown()
{
    return shownCount;
}

QList<Answer> answersOf(Buttons buttons)
{
    // Each case lists the answers in button order, with the default button first.
    switch (buttons) {
    case Buttons::OK:
        return {Answer::Ok};
    case Buttons::OKCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // A Buttons value outside the listed enumerators falls back to a single Ok.
    return {Answer::Ok};
}

} // namespace ui
