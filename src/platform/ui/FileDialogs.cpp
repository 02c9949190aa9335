// Qt's file and print dialogs behind the dialog seam, refused while a transaction is open.
#include "platform/ui/FileDialogs.h"

#include "platform/ui/PlatformChecks.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace ui {

namespace {

class QtFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override
    {
        // The transaction check runs before the dialog is built, and the caption goes into its
        // message so it names which dialog was asked for.
        ensureNoTransaction(QStringLiteral("file dialog \"%1\"").arg(caption));
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }

    bool choosePrinter(QWidget *parent, QPrinter &printer, int pageCount) override
    {
        ensureNoTransaction(QStringLiteral("print dialog"));
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        // The page range runs from 1 to pageCount, but never below 1, so a count of 0 gives a
        // range of pages 1 to 1 rather than an empty one.
        dialog.setMinMax(1, std::max(pageCount, 1));
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

FileDialogs &FileDialogs::production()
{
    // A single function-local instance is built on first use and returned to every caller.
    static QtFileDialogs dialogs;
    return dialogs;
}

} // namespace ui
