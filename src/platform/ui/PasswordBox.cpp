// The password box: a text box in password mode whose mask character is "*" in every style.
#include "platform/ui/PasswordBox.h"

#include <QProxyStyle>

namespace ui {

namespace {

class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

PasswordBox::PasswordBox(QWidget *parent)
    : TextBox(parent)
{
    auto *style = new AsteriskStyle;
    style->setParent(this);
    setStyle(style);
    setEchoMode(QLineEdit::Password);
}

} // namespace ui
