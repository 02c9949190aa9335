// The text of one cell of a band: literal text with {{Name}} fields and {{#Name}}...{{/Name}}
// ({{^Name}}...{{/Name}}) parts shown only when the name is (is not) set.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// What the names of a template stand for where it is filled: a field's text, and whether a
// name is set (a dataset with rows, a non-empty value). Both answer nullopt for an unknown name.
class TextScope
{
public:
    virtual ~TextScope() = default;
    virtual std::optional<QString> text(const QString &name) const = 0;
    virtual std::optional<bool> isSet(const QString &name) const;
};

class TextTemplate
{
public:
    TextTemplate();
    // Reads a template; throws ReportError naming `where` when a part is not closed or closed twice.
    static TextTemplate compile(const QString &text, const QString &where);

    // Fills the template. Throws ReportError naming `where` for a name the scope does not know.
    QString fill(const TextScope &scope) const;

    // The one field the template consists of ("{{Amount}}"), or an empty text.
    const QString &singleField() const { return m_singleField; }
    // Every name used, in order of appearance.
    QStringList names() const;

    // A parsed piece of a template (internal).
    struct Node;

private:
    std::shared_ptr<const std::vector<Node>> m_nodes;
    QString m_where;
    QString m_singleField;
};

} // namespace report
