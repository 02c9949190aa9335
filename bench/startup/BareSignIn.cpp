// The bare Qt program the start-up is held against: a QApplication that shows a sign-in dialog laid out
// as the program's (two captioned fields, OK and Cancel) and waits, with nothing else before it.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Sign In"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *fields = new QFormLayout;
    auto *code = new QLineEdit(&dialog);
    auto *password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    fields->addRow(QStringLiteral("&Employee Code"), code);
    fields->addRow(QStringLiteral("&Password"), password);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("&OK"), &dialog));
    buttons->addWidget(new QPushButton(QStringLiteral("&Cancel"), &dialog));
    layout->addLayout(buttons);
    code->setFocus();
    return dialog.exec();
}
