/*
 * Gives a line edit its own proxy style that answers two password hints itself and leaves the
 * others to the application's style.
 */
#include "platform/PasswordMask.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

// The application's style with "*" as the password character.
class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        // A delay above zero would show each typed character briefly before masking it.
        if (hint == QStyle::SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void maskWithAsterisks(QLineEdit* box)
{
    // setStyle() does not take ownership, hence the parent set next.
    auto* style = new AsteriskStyle;
    style->setParent(box); // goes with the box
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}
