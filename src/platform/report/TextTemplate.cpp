// Reading and filling cell texts: literal runs, fields and conditional parts.
#include "platform/report/TextTemplate.h"

#include "platform/report/ReportError.h"

namespace report {

// An unknown name stays nullopt. A known name is set when its text is not blank after trimming, so
// "  " counts as unset.
std::optional<bool> TextScope::isSet(const QString &name) const
{
    const std::optional<QString> value = text(name);
    if (!value) {
        return std::nullopt;
    }
    return !value->trimmed().isEmpty();
}

// Only Section and Inverted nodes have children: the nodes between their opening and closing tags.
struct TextTemplate::Node
{
    enum class Kind { Literal, Field, Section, Inverted };
    Kind kind = Kind::Literal;
    // The literal text, or the name of a field or part.
    QString text;
    std::vector<Node> children;
};

namespace {

using Node = TextTemplate::Node;

[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw ReportError(QStringLiteral("%1: %2.").arg(where, what));
}

// Parses `text` from `position` up to the closing tag of `open` (or the end when `open` is empty).
std::vector<Node> parse(const QString &text, qsizetype &position, const QString &open, const QString &where)
{
    // `position` is shared by reference, so a nested call moves its caller past the closing tag.
    // For "a{{#X}}b{{/X}}c", the result is literal "a", then section X with child "b", then
    // literal "c".
    std::vector<Node> nodes;
    while (position < text.size()) {
        const qsizetype tag = text.indexOf(QLatin1String("{{"), position);
        if (tag < 0) {
            nodes.push_back({Node::Kind::Literal, text.mid(position), {}});
            position = text.size();
            break;
        }
        if (tag > position) {
            nodes.push_back({Node::Kind::Literal, text.mid(position, tag - position), {}});
        }
        const qsizetype close = text.indexOf(QLatin1String("}}"), tag + 2);
        if (close < 0) {
            // Character positions in messages are counted from 1.
            fail(where, QStringLiteral("a field opened at character %1 is not closed with }}").arg(tag + 1));
        }
        QString name = text.mid(tag + 2, close - tag - 2).trimmed();
        position = close + 2;
        if (name.isEmpty()) {
            fail(where, QStringLiteral("the field at character %1 has no name").arg(tag + 1));
        }
        // The name is trimmed before its mark is read and again after it, so "{{ # X }}" opens the
        // part "X".
        const QChar mark = name.front();
        if (mark == QLatin1Char('#') || mark == QLatin1Char('^')) {
            const QString part = name.mid(1).trimmed();
            Node node {mark == QLatin1Char('#') ? Node::Kind::Section : Node::Kind::Inverted, part, {}};
            node.children = parse(text, position, part, where);
            nodes.push_back(std::move(node));
        } else if (mark == QLatin1Char('/')) {
            const QString part = name.mid(1).trimmed();
            // A closing tag must match the innermost open part. At the top level `open` is empty,
            // so any {{/...}} there fails.
            if (part != open) {
                fail(where,
                     open.isEmpty() ? QStringLiteral("{{/%1}} closes a part that was never opened").arg(part)
                                    : QStringLiteral("{{/%1}} closes {{#%2}}").arg(part, open));
            }
            return nodes;
        } else {
            nodes.push_back({Node::Kind::Field, name, {}});
        }
    }
    // Reaching the end of the text while a part is still open fails.
    if (!open.isEmpty()) {
        fail(where, QStringLiteral("the part {{#%1}} is not closed").arg(open));
    }
    return nodes;
}

// A name the scope does not know fails even when it stands in a part that would not be shown,
// because the outer part is checked before its children are reached.
void fillNodes(const std::vector<Node> &nodes, const TextScope &scope, const QString &where, QString &out)
{
    for (const Node &node : nodes) {
        switch (node.kind) {
        case Node::Kind::Literal:
            out += node.text;
            break;
        case Node::Kind::Field: {
            const std::optional<QString> value = scope.text(node.text);
            if (!value) {
                fail(where,
                     QStringLiteral("it names {{%1}}, which is no field, parameter or dataset here").arg(node.text));
            }
            out += *value;
            break;
        }
        case Node::Kind::Section:
        case Node::Kind::Inverted: {
            const std::optional<bool> set = scope.isSet(node.text);
            if (!set) {
                fail(where,
                     QStringLiteral("it names {{#%1}}, which is no field, parameter or dataset here").arg(node.text));
            }
            // A section shows its children when the name is set, and an inverted part when it is
            // not.
            if (*set == (node.kind == Node::Kind::Section)) {
                fillNodes(node.children, scope, where, out);
            }
            break;
        }
        }
    }
}

// The walk is depth first and keeps duplicates, so "{{#A}}{{A}}{{/A}}" gives "A", "A".
void collectNames(const std::vector<Node> &nodes, QStringList &names)
{
    for (const Node &node : nodes) {
        if (node.kind != Node::Kind::Literal) {
            names << node.text;
        }
        collectNames(node.children, names);
    }
}

} // namespace

// An empty node list means fill() gives an empty text and names() an empty list, without ever
// dereferencing a null pointer.
TextTemplate::TextTemplate()
    : m_nodes(std::make_shared<const std::vector<Node>>())
{ }

TextTemplate TextTemplate::compile(const QString &text, const QString &where)
{
    qsizetype position = 0;
    TextTemplate compiled;
    auto nodes = parse(text, position, QString(), where);
    // The single field is set only when the whole text is one field. "{{ Amount }}" qualifies, but
    // " {{Amount}}" or "{{Amount}} USD" adds a literal node and leaves it empty.
    if (nodes.size() == 1 && nodes.front().kind == Node::Kind::Field) {
        compiled.m_singleField = nodes.front().text;
    }
    // The parsed nodes are const and shared, so copies of a template share one tree.
    compiled.m_nodes = std::make_shared<const std::vector<Node>>(std::move(nodes));
    compiled.m_where = where;
    return compiled;
}

QString TextTemplate::fill(const TextScope &scope) const
{
    QString out;
    fillNodes(*m_nodes, scope, m_where, out);
    return out;
}

QStringList TextTemplate::names() const
{
    QStringList names;
    collectNames(*m_nodes, names);
    return names;
}

} // namespace report
