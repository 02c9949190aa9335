// Control arrays: controls of one kind named name_0, name_1, ..., with one handler taking the index.
#pragma once

#include <QMetaMethod>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace ui {

// Copies a control's designable settings to another of its kind (all but name, visibility and
// checked state), as a control array element created at run time takes its first element's settings.
void copyControlSettings(const QObject *from, QObject *to);

// The elements are the descendants of root (a window, whose controls may be rebuilt at every load)
// named name_index. Elements come from the window's design (adopt) or are created at run time as a
// copy of the lowest element (load). A handler is given per event for the whole array and receives
// the element's index before the event's own arguments; it reaches every element, also those
// adopted or loaded later. Giving an event's handler again replaces it.
template<class T> class ControlArray
{
public:
    ControlArray(QWidget *root, const QString &name)
        : m_root(root)
        , m_name(name)
    { }
    ControlArray(const ControlArray &) = delete;
    ControlArray &operator=(const ControlArray &) = delete;

    QString name() const { return m_name; }
    QString elementName(int index) const { return QStringLiteral("%1_%2").arg(m_name).arg(index); }

    // The element; throws std::out_of_range when there is none of that index.
    T *operator()(int index) const
    {
        if (T *found = element(index)) {
            return found;
        }
        throw std::out_of_range("Control array element '" + elementName(index).toStdString() + "' doesn't exist");
    }
    // The element, or null.
    T *element(int index) const { return m_root ? m_root->template findChild<T *>(elementName(index)) : nullptr; }
    bool exists(int index) const { return element(index) != nullptr; }

    // The indexes in use, ascending.
    std::vector<int> indexes() const
    {
        std::vector<int> found;
        if (!m_root) {
            return found;
        }
        const QString prefix = m_name + QLatin1Char('_');
        for (T *control : m_root->template findChildren<T *>()) {
            bool number = false;
            const QString name = control->objectName();
            const int index = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&number) : 0;
            if (number && index >= 0) {
                found.push_back(index);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    int count() const { return int(indexes().size()); }
    // The lowest index; -1 for an empty array.
    int lowerBound() const
    {
        const auto all = indexes();
        return all.empty() ? -1 : all.front();
    }

    // Makes a control created with the window's design element index.
    T *adopt(int index, T *control)
    {
        control->setObjectName(elementName(index));
        bind(control, index);
        return control;
    }

    // Creates element index beside the lowest element, with its settings, hidden.
    T *load(int index)
    {
        if (exists(index)) {
            throw std::invalid_argument("Control array element '" + elementName(index).toStdString()
                                        + "' already exists");
        }
        T *model = element(lowerBound());
        if (!model) {
            throw std::out_of_range("Control array '" + m_name.toStdString() + "' has no element to copy");
        }
        T *created = new T(model->parentWidget());
        copyControlSettings(model, created);
        created->hide();
        return adopt(index, created);
    }

    // Removes an element created with load.
    void unload(int index) { delete operator()(index); }

    // handler(int index, the signal's arguments...) for signal of every element.
    template<class Signal, class Handler> void on(Signal signal, Handler handler)
    {
        const QMetaMethod method = QMetaMethod::fromSignal(signal);
        auto connectOne = [signal, handler](T *control, int index) {
            return QObject::connect(control, signal, control, [handler, index](auto &&...arguments) {
                handler(index, std::forward<decltype(arguments)>(arguments)...);
            });
        };
        for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
            if (it->signal == method) {
                for (const auto &[index, connection] : it->connections) {
                    QObject::disconnect(connection);
                }
                m_bindings.erase(it);
                break;
            }
        }
        m_bindings.push_back({method, connectOne, {}});
        for (int index : indexes()) {
            bindOne(m_bindings.back(), element(index), index);
        }
    }

private:
    struct Binding
    {
        QMetaMethod signal;
        std::function<QMetaObject::Connection(T *, int)> connect;
        std::map<int, QMetaObject::Connection> connections;
    };

    void bind(T *control, int index)
    {
        for (Binding &binding : m_bindings) {
            bindOne(binding, control, index);
        }
    }

    static void bindOne(Binding &binding, T *control, int index)
    {
        QObject::disconnect(binding.connections[index]);
        binding.connections[index] = binding.connect(control, index);
    }

    QPointer<QWidget> m_root;
    QString m_name;
    std::vector<Binding> m_bindings;
};

} // namespace ui
