// The handler guard.
#include "platform/ui/Guard.h"

#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>
#include <exception>

namespace ui {

namespace {

Form *formOf(QObject *object)
{
    // Walks up the parents, so a control's handler counts as its window's; nullptr when no Form
    // encloses the object.
    for (; object; object = object->parent()) {
        if (auto *form = qobject_cast<Form *>(object)) {
            return form;
        }
    }
    return nullptr;
}

} // namespace

bool runHandler(QObject *context, const std::function<void()> &fn) noexcept
{
    // The scope lasts through fn and the failure report, ending only when runHandler returns.
    Form::HandlerScope scope(formOf(context));
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        reportFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        // A throw that is not a std::exception has no text, so a fixed one is shown.
        reportFailure(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

} // namespace ui
