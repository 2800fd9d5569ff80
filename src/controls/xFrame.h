#pragma once

#include "controls/OleColor.h"
#include "controls/PropertyBag.h"
#include "controls/StdPicture.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class HeaderBox;
class QPainter;

// The collapsible frame: a container whose body the window places controls on, with a painted
// header bar (gradient, left picture, caption, pin and collapse glyphs). Positions and sizes that
// the frame's own methods take and give are twips (15 a pixel).
//
// Events are direct signals; mouse arguments are references, X and Y in twips.
class xFrame : public QWidget
{
    Q_OBJECT
public:
    // A frame newly placed on a window: colour scheme 1, caption the control name, expanded.
    explicit xFrame(QWidget* parent = nullptr, const QString& name = QString());
    ~xFrame() override;

    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor color);
    bool Button() const { return button_; }
    void setButton(bool on);
    OleColor ButtonColor() const { return buttonColor_; }
    void setButtonColor(OleColor color);
    OleColor ButtonHighlightColor() const { return buttonHighlightColor_; }
    void setButtonHighlightColor(OleColor color);
    bool ButtonPin() const { return buttonPin_; }
    void setButtonPin(bool on);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int ColorScheme() const { return colorScheme_; }
    void setColorScheme(int scheme);
    bool DisplayPicture() const { return displayPicture_; }
    void setDisplayPicture(bool on);
    bool EnableGradient() const { return enableGradient_; }
    void setEnableGradient(bool on);
    bool Expanded() const { return expanded_; }
    void setExpanded(bool on);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor color);
    bool FramePinned() const { return framePinned_; }
    void setFramePinned(bool on);
    OleColor GradientBottom() const { return gradientBottom_; }
    void setGradientBottom(OleColor color);
    OleColor GradientTop() const { return gradientTop_; }
    void setGradientTop(OleColor color);
    OleColor HeaderGradientBottom() const { return headerGradientBottom_; }
    void setHeaderGradientBottom(OleColor color);
    OleColor HeaderGradientTop() const { return headerGradientTop_; }
    void setHeaderGradientTop(OleColor color);
    StdPicture Picture() const { return framePicture_; }
    void setPicture(const StdPicture& picture);

    // Geometry in twips.
    int Left() const;
    void setLeft(int twips);
    int Top() const;
    void setTop(int twips);
    int Width() const;
    void setWidth(int twips);
    int Height() const;
    void setHeight(int twips);

    // Read and set by neighbouring frames.
    bool bCollapseOnLeftClick = true;
    bool bCollapseTopDown = true;
    bool bHeaderWasClicked = false;

    int fullHeight() const { return fullHeight_; }
    bool bCollapsedLeft() const { return collapsedLeft_; }
    int savedWidth() const { return savedWidth_; }
    QWidget* picHeader() const;

    void Collapse_On_Left_Click();
    void SetLeftImage(const StdPicture& picture);
    void Resize_xFrames_Up(xFrame* CollapsFrame, xFrame* ExpandFrame);
    void Resize_xFrames_Down(xFrame* CollapsFrame, xFrame* ExpandFrame);
    void Resize_xFrames_Left(xFrame* CollapsFrame, xFrame* ExpandFrame);
    void Resize_xFrames_Right(xFrame* CollapsFrame, xFrame* ExpandFrame);
    void Refresh();
    void ResizeControlInFrame(xFrame* xxFrame, QWidget* innerCtrl, bool FixWidth, bool FixHeight);
    // Gives every control placed in the frame the border of the style number (applyBorderStyle),
    // and labels, check boxes, option buttons and frames the text colour "r,g,b" when one is given.
    // A control whose type name occurs in sControllsToExclude (letter case aside) is skipped.
    // Traps nothing: a text colour with fewer than three pieces fails before any control is touched.
    void FormatInnerControls(int MyBorderStyle, const QString& RGB_STRING, const QString& LabelForeColorRGB,
                             const QString& sControllsToExclude);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    static constexpr int CollapsedHeight = 315;
    static constexpr int CollapsedWidth = 300;
    static constexpr int FrameGap = 100;

signals:
    void Click();
    void DblClick();
    void ClickImgLeft();
    void ClickHeaderBar();
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void ReSize();
    // A stored property changed (its name).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // Whether the window under the pointer is the header box.
    virtual bool pointerOverHeader() const;

private:
    void createConstituents();
    void applyColorScheme();
    void paintBody();
    void paintHeader();
    void drawHeader(QPainter& painter, int w, int h);
    void drawPin(QPainter& painter, int w);
    void drawCollapseButton(QPainter& painter, int w);
    void handleResize();
    void dropBodyGradient();
    void headerPointerMoved(int x);
    void headerTimerTick();
    void headerClick();
    void collapseOrRestoreLeft();
    void toggleHeight();
    void changed(const QString& name);
    void setColorAndRepaintBody(OleColor& field, OleColor value, const QString& name);
    void setFlagAndRepaintBody(bool& field, bool value, const QString& name);
    void setBodyGradientColor(OleColor& field, OleColor value, const QString& name);
    void setHeaderGradientColor(OleColor& field, OleColor value, const QString& name);
    void lockContainedControls(bool locked);
    void emitMouse(void (xFrame::*signal)(short&, short&, float&, float&), QMouseEvent* event, short button);
    QFont headerFont();

    HeaderBox* header_ = nullptr;
    QTimer tmrMouseMove_;
    bool constituentsMade_ = false;

    OleColor backColor_ = SystemButtonFace;
    OleColor borderColor_ = 0xCF9365;
    bool button_ = false;
    OleColor buttonColor_ = 0xBB6132;
    OleColor buttonHighlightColor_ = 0xFFFFFF;
    bool buttonPin_ = false;
    QString caption_;
    int colorScheme_ = 1;
    bool displayPicture_ = false;
    bool enableGradient_ = false;
    bool expanded_ = true;
    OleColor foreColor_ = 0xFFFFFF;
    bool framePinned_ = false;
    OleColor gradientBottom_ = 0xEBC2A5;
    OleColor gradientTop_ = 0xFFFFFF;
    OleColor headerGradientBottom_ = 0xC06E40;
    OleColor headerGradientTop_ = 0xF8E9DE;
    StdPicture framePicture_;

    bool headerPainted_ = false;
    bool bodyGradientReady_ = false;
    QImage bodyPicture_;
    bool overPicture_ = false;
    bool overBar_ = false;
    bool overPin_ = false;
    OleColor hotColor_ = 0xBB6132;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    bool fontStrikethru_ = false;
    bool fontUnderline_ = false;
    double headerFontSize_ = 8;
    int fullHeight_ = 0;

    bool leftCollapseArmed_ = false;
    bool collapsedLeft_ = false;
    int savedWidth_ = 0;
    bool savedButton_ = false;
    bool savedButtonPin_ = false;

    bool bodyPressed_ = false;
    bool doubleClicked_ = false;
};
