// The handler guard: every slot (click, key, timer, component callback) runs inside it, so no
// exception reaches Qt's event loop and an unload requested inside a handler waits for it to return.
#pragma once

#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace ui {

// Runs fn as a handler of context (a window, one of its controls, or any other object): an
// exception is caught and its text shown in a message box (critical, OK). The guard never rolls
// back a transaction: a transaction scope inside fn has already rolled back while the exception
// left it. Answers false when fn failed.
bool runHandler(QObject *context, const std::function<void()> &fn) noexcept;

// A guarded slot for connect: connect(cmdSave, &QPushButton::clicked, this, ui::guarded(this, &frmX::cmdSave_Click));
// The slot takes the handler's own parameters (a signal may pass more; the rest are dropped).
template<class Object, class Result, class... Args> auto guarded(Object *object, Result (Object::*method)(Args...))
{
    return [object, method](Args... args) {
        runHandler(object, [&] { (object->*method)(std::forward<Args>(args)...); });
    };
}

// A guarded slot around a lambda or other callable: ui::guarded(this, [this] { ... }).
template<class Function>
requires(!std::is_member_function_pointer_v<Function>) auto guarded(QObject *context, Function function)
{
    return [ context, function ](auto &&...args) -> void requires std::invocable<const Function &, decltype(args)...>
    {
        runHandler(context, [&] { function(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace ui
