// The program's windows: default instances by class, the loaded ones in load order, unload-all and destroy-all.
#pragma once

#include <QList>
#include <typeindex>

namespace ui {

class Form;

class FormRegistry
{
public:
    static Form *defaultInstance(std::type_index type);
    static void setDefaultInstance(std::type_index type, Form *form);

    // Every loaded window, in the order they loaded.
    static QList<Form *> loadedForms();

    // Unloads every loaded window through its normal close, the most recently loaded first, so each
    // asks its exit question. Stops and answers false at the first one that cancels (log-off and quit
    // are then cancelled); true when none is left loaded.
    static bool unloadAll();

    // Destroys every default instance, each unloaded first without asking; a window whose handler is
    // running goes when the handler returns. The next DefaultInstance call creates a fresh one.
    static void destroyAll();

private:
    friend class Form;
    static void noteLoaded(Form *form);
    static void noteUnloaded(Form *form);
    static void forget(Form *form);
};

} // namespace ui
