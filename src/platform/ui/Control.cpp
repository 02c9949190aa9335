// Named controls of a window: registration, loading on access and lookup after each load.
#include "platform/ui/Control.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

ControlBase::ControlBase(Form *form, const char *name)
    : m_form(form)
    , m_name(QString::fromLatin1(name))
{
    // Registered with its form so the form can find and clear each control at every load; the
    // destructor takes it out again.
    m_form->m_controls.push_back(this);
}

ControlBase::~ControlBase()
{
    auto &controls = m_form->m_controls;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
}

QObject *ControlBase::object()
{
    if (!m_form->content()) {
        m_form->load();
    }
    // After load, a null content means the window unloaded itself meanwhile; otherwise no child
    // matched the name and type.
    if (!m_object) {
        const char *window = m_form->metaObject()->className();
        const QString why = m_form->content() ? QStringLiteral("%1 has no control %2")
                                              : QStringLiteral("%1 unloaded itself while loading; %2 is gone");
        throw std::logic_error(why.arg(QString::fromLatin1(window), m_name).toStdString());
    }
    return m_object;
}

void ControlBase::adopt(QObject *object)
{
    object->setObjectName(m_name);
    m_object = object;
}

void ControlBase::resolve(QWidget *content)
{
    // A control already bound through bind keeps its object; the QPointer goes null if that object
    // is deleted.
    if (m_object) {
        return;
    }
    const auto candidates = content->findChildren<QObject *>(m_name);
    for (QObject *candidate : candidates) {
        // The first child with the name and the right type wins; a same-named child of another
        // type is skipped.
        if (accepts(candidate)) {
            m_object = candidate;
            return;
        }
    }
}

} // namespace ui
