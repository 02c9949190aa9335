// The program's windows: default instances, load order, unload-all and destroy-all.
#include "platform/ui/FormRegistry.h"

#include "platform/ui/Form.h"

#include <QPointer>
#include <unordered_map>

namespace ui {

namespace {

// A function-local static, so the map is built on first use whatever the order in which other
// files' statics start.
std::unordered_map<std::type_index, Form *> &defaults()
{
    static std::unordered_map<std::type_index, Form *> instances;
    return instances;
}

// Loaded windows, oldest first; noteLoaded keeps each window in it once, at the end.
QList<Form *> &loadOrder()
{
    static QList<Form *> forms;
    return forms;
}

} // namespace

Form *FormRegistry::defaultInstance(std::type_index type)
{
    const auto found = defaults().find(type);
    // nullptr for a class that never had a default instance, or whose instance was forgotten.
    return found == defaults().end() ? nullptr : found->second;
}

void FormRegistry::setDefaultInstance(std::type_index type, Form *form)
{
    // Replaces any earlier instance for the class without unloading or releasing it.
    defaults()[type] = form;
}

QList<Form *> FormRegistry::loadedForms()
{
    // Answers a copy, so the caller may go through it while windows load and unload.
    return loadOrder();
}

bool FormRegistry::unloadAll()
{
    // A window's Form_Unload may load another; each round unloads the most recent one.
    while (!loadOrder().isEmpty()) {
        // The last entry is read again each round, so a window loaded during another's unload is
        // unloaded next.
        if (!loadOrder().last()->unload()) {
            return false;
        }
    }
    return true;
}

void FormRegistry::destroyAll()
{
    // The windows are held as QPointers and the map is cleared before any release, so a release
    // that destroys another window or erases map entries cannot break the loop; a window already
    // destroyed reads null and is skipped.
    QList<QPointer<Form>> forms;
    for (const auto &[type, form] : defaults()) {
        forms.append(form);
    }
    defaults().clear();
    for (const QPointer<Form> &form : forms) {
        if (form) {
            form->release();
        }
    }
}

void FormRegistry::noteLoaded(Form *form)
{
    // A window loaded again moves to the end rather than appearing twice.
    loadOrder().removeAll(form);
    loadOrder().append(form);
}

void FormRegistry::noteUnloaded(Form *form)
{
    loadOrder().removeAll(form);
}

void FormRegistry::forget(Form *form)
{
    noteUnloaded(form);
    for (auto it = defaults().begin(); it != defaults().end();) {
        // erase answers the following entry; one window may be the default of several classes, and
        // every such entry goes.
        it = it->second == form ? defaults().erase(it) : std::next(it);
    }
}

} // namespace ui
