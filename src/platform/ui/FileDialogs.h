// The file and print dialogs, through one seam that tests replace with a recording fake.
#pragma once

#include "platform/ui/Seam.h"

#include <QString>

class QPrinter;
class QWidget;

namespace ui {

class FileDialogs : public Seam<FileDialogs>
{
public:
    virtual ~FileDialogs() = default;
    // Asks for a file to write; empty when the user cancels. filter as QFileDialog takes it
    // ("PDF files (*.pdf)").
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter)
        = 0;
    // Lets the user choose a printer, the pages (of 1 to pageCount) and the copies for printer; false
    // when cancelled. The printer, its page ranges, copy count and output file are what the caller
    // reads back.
    virtual bool choosePrinter(QWidget *parent, QPrinter &printer, int pageCount) = 0;

    // Qt's dialogs.
    static FileDialogs &production();
};

} // namespace ui
