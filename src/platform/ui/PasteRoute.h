// Every way text arrives at once in a line edit, handed to one function instead of inserted as it is.
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

// Catches the paste keys, the context menu's Paste, the middle button's selection and a drop from
// elsewhere, and hands the text to `insert` with the caret where the text belongs (a selection
// still to be replaced). A drop moving text inside the edit itself stays the edit's own.
class PasteRoute : public QObject
{
public:
    using Insert = std::function<void(const QString &text)>;

    // The route lives as a child of the edit. The paste keys are caught on keySource when given (a
    // combo box takes the keys of its edit box), otherwise on the edit.
    static void install(QLineEdit *edit, Insert insert, QWidget *keySource = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PasteRoute(QLineEdit *edit, Insert insert);
    void showContextMenu(const QPoint &globalPos);

    QLineEdit *m_edit;
    Insert m_insert;
};

} // namespace ui
