/*
 * Converts between stored colour values and Qt drawing colours. translateColor tests the top bit:
 * a system reference goes to systemColor, which answers from the application palette, while a
 * plain value is split into its three bytes. toOleColor goes the other way and yields a plain
 * value, so a system reference that was translated does not come back as a reference.
 */
#include "controls/OleColor.h"

#include <QApplication>
#include <QPalette>

namespace {

QColor systemColor(quint32 index)
{
    // Read anew on each call, so a changed application palette shows in the next translation.
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Button);            // scroll bar
    case 1: return palette.color(QPalette::Window);            // desktop
    case 2: return palette.color(QPalette::Highlight);         // active caption
    case 3: return palette.color(QPalette::Mid);               // inactive caption
    case 4: return palette.color(QPalette::Window);            // menu
    case 5: return palette.color(QPalette::Base);              // window
    case 6: return palette.color(QPalette::Shadow);            // window frame
    case 7: return palette.color(QPalette::WindowText);        // menu text
    case 8: return palette.color(QPalette::Text);              // window text
    case 9: return palette.color(QPalette::HighlightedText);   // caption text
    case 10: return palette.color(QPalette::Button);           // active border
    case 11: return palette.color(QPalette::Button);           // inactive border
    case 12: return palette.color(QPalette::Dark);             // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);           // button face
    case 16: return palette.color(QPalette::Dark);             // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return palette.color(QPalette::Light);            // button highlight
    case 21: return palette.color(QPalette::Shadow);           // 3-D dark shadow
    case 22: return palette.color(QPalette::Midlight);         // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    // An index above 24 still yields a colour, that of a button.
    default: return palette.color(QPalette::Button);
    }
}

} // namespace

QColor translateColor(OleColor color)
{
    // The mask drops the flag: 0x80000010 becomes index 16, the button shadow.
    if (color & 0x80000000u)
        return systemColor(color & 0x00FFFFFFu);
    // 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

OleColor toOleColor(const QColor& color)
{
    // Alpha is dropped, as the value has no place for it.
    return oleRgb(color.red(), color.green(), color.blue());
}
