// A named control of a window: reaching it loads the window first, and it is found again after every load.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

class Form;

class ControlBase
{
public:
    ControlBase(Form *form, const char *name);
    virtual ~ControlBase();
    ControlBase(const ControlBase &) = delete;
    ControlBase &operator=(const ControlBase &) = delete;

    QString name() const { return m_name; }

protected:
    // The control's object, loading the window first when it is unloaded; throws when the window has none.
    QObject *object();
    QObject *current() const { return m_object; }
    void adopt(QObject *object);
    virtual bool accepts(QObject *object) const = 0;

private:
    friend class Form;
    void resolve(QWidget *content);
    void clear() { m_object.clear(); }

    Form *m_form;
    QString m_name;
    QPointer<QObject> m_object;
};

// Declared as a member of the window: ui::Control<ui::TextBox> txtHospNum{this, "txtHospNum"};
// setupUi creates it with bind() (or a Designer form names it); callers and handlers reach it with ->.
template<class T> class Control : public ControlBase
{
public:
    using ControlBase::ControlBase;

    // The control; loads the window when it is not loaded.
    T *get() { return dynamic_cast<T *>(object()); }
    T *operator->() { return get(); }
    T &operator*() { return *get(); }
    // The control without loading the window: null while the window is unloaded.
    T *peek() const { return dynamic_cast<T *>(current()); }

    // Takes a control created in setupUi: gives it the control's name and returns it.
    T *bind(T *control)
    {
        adopt(control);
        return control;
    }

protected:
    bool accepts(QObject *object) const override { return dynamic_cast<T *>(object) != nullptr; }
};

} // namespace ui
