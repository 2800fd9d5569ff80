/*
 * Clicks the header of a frame and checks the events it raises, the properties it marks as changed
 * and the size it takes, then checks how the Resize_xFrames methods fit a neighbour to that new
 * size. Sizes are in twips at 15 to the pixel, so the 3000 by 1995 frame is 200 by 133 pixels and
 * its collapsed height of 315 is 21. A click changes only the clicked frame; the neighbour follows
 * when a resize method is called afterwards. The remaining tests cover body clicks, locking of
 * contained controls, and the header's place in the stacking order.
 */
#include "FrameFixture.h"

#include "controls/FrameLeftImages.h"

#include <QLabel>
#include <QLineEdit>

TEST_F(FrameHost, HeaderBarClickCollapsesToTheHeaderAndExpandsAgain)
{
    // Without this the bar click raises only Click and leaves the height alone, as the test
    // without glyphs shows.
    frame->setButton(true);
    changes.clear();
    clickHeaderBar(frame);
    EXPECT_EQ(events, (QStringList{"ClickHeaderBar", "Click"}));
    EXPECT_EQ(frame->Height(), 315);
    EXPECT_FALSE(frame->Expanded());
    EXPECT_TRUE(frame->bHeaderWasClicked);
    EXPECT_EQ(frame->fullHeight(), 1995) << "collapsing keeps the expanded height";
    EXPECT_TRUE(changes.contains("Expanded"));

    clickHeaderBar(frame);
    EXPECT_EQ(frame->Height(), 1995);
    EXPECT_TRUE(frame->Expanded());
}

TEST_F(FrameHost, PinnedFrameRaisesTheBarClickButKeepsItsHeight)
{
    frame->setButton(true);
    frame->setFramePinned(true);
    clickHeaderBar(frame);
    EXPECT_EQ(events, (QStringList{"ClickHeaderBar", "Click"}));
    EXPECT_TRUE(frame->bHeaderWasClicked);
    EXPECT_EQ(frame->Height(), 1995);

    // The pin blocks the property too, not just the click.
    frame->setExpanded(false);
    EXPECT_EQ(frame->Height(), 1995);
}

TEST_F(FrameHost, HeaderClickWithoutGlyphsOnlyClicksAndMarksExpanded)
{
    clickHeaderBar(frame);
    EXPECT_EQ(events, QStringList{"Click"});
    EXPECT_EQ(changes, QStringList{"Expanded"}) << "every header click marks Expanded changed";
    EXPECT_EQ(frame->Height(), 1995);
}

TEST_F(FrameHost, PictureClickNeverTogglesTheHeight)
{
    frame->setButton(true);
    frame->SetLeftImage(frameLeftImage(1));
    // Position 3 lies on the left picture. The bar event still follows the picture's own event,
    // but the height toggle is skipped.
    clickHeaderAt(frame, 3);
    EXPECT_EQ(events, (QStringList{"ClickImgLeft", "ClickHeaderBar", "Click"}));
    EXPECT_EQ(frame->Height(), 1995);
    EXPECT_EQ(frame->Width(), 3000) << "collapse to the left is not armed";
}

TEST_F(FrameHost, ArmedPictureClickCollapsesToTheLeftAndRestores)
{
    frame->setButton(true);
    frame->setButtonPin(true);
    // Arms the picture: the next click on it narrows the frame instead of only raising events. The
    // picture shows the state, 3 when armed and 4 when collapsed.
    frame->Collapse_On_Left_Click();
    EXPECT_EQ(frame->Picture(), frameLeftImage(3));

    clickHeaderAt(frame, 3);
    EXPECT_EQ(frame->Width(), 300);
    EXPECT_TRUE(frame->bCollapsedLeft());
    EXPECT_FALSE(frame->Button());
    EXPECT_FALSE(frame->ButtonPin());
    // 18 pixels, which is the frame's 300 twips less the header's usual 30.
    EXPECT_EQ(frame->picHeader()->width() * 15, 270);
    EXPECT_EQ(frame->Picture(), frameLeftImage(4));

    clickHeaderAt(frame, 3);
    EXPECT_EQ(frame->Width(), 3000);
    // Both glyph settings were switched off by the collapse, so the frame has to remember them
    // along with its width.
    EXPECT_TRUE(frame->Button());
    EXPECT_TRUE(frame->ButtonPin());
    EXPECT_FALSE(frame->bCollapsedLeft());
}

TEST_F(FrameHost, FrameWiderThan32767TwipsStillCollapsesToTheLeft)
{
    // 36000 does not fit a signed 16-bit integer, so the saved width needs a wider type.
    frame->setWidth(36000);
    frame->Collapse_On_Left_Click();
    clickHeaderAt(frame, 3);
    EXPECT_EQ(frame->savedWidth(), 36000);
    clickHeaderAt(frame, 3);
    EXPECT_EQ(frame->Width(), 36000);
}

TEST_F(FrameHost, PinOnlyFrameFlipsPinnedFromAnywhereOnTheHeader)
{
    frame->setButtonPin(true);
    frame->SetLeftImage(frameLeftImage(1));
    changes.clear();
    // With the pin glyph alone, a click on the picture flips the pin just as one on the bar does.
    clickHeaderAt(frame, 3);
    EXPECT_TRUE(frame->FramePinned());
    EXPECT_EQ(changes, QStringList{"Expanded"}) << "the pin's flip is not marked";
    clickHeaderBar(frame);
    EXPECT_FALSE(frame->FramePinned());
}

TEST_F(FrameHost, ExpandedPropertyMovesBetweenTheTwoHeights)
{
    frame->setExpanded(false);
    EXPECT_EQ(frame->Height(), 315);
    frame->setExpanded(true);
    EXPECT_EQ(frame->Height(), 1995);
}

TEST_F(FrameHost, ResizeRemembersEveryHeightButTheCollapsedOne)
{
    // 315 is taken as the collapsed height and not remembered; otherwise expanding would have
    // nothing to return to. One pixel more, 330, already counts as a full height.
    frame->setHeight(315);
    EXPECT_EQ(frame->fullHeight(), 1995);
    frame->setHeight(330);
    EXPECT_EQ(frame->fullHeight(), 330);
}

TEST_F(FrameHost, BodyClickAndDoubleClick)
{
    float x = 0;
    // The handler takes its arguments by reference, so its parameter types must match the
    // signal's. X arrives as 10 * 15 = 150.
    QObject::connect(frame, &xFrame::MouseDown, [&x](short&, short&, float& X, float&) { x = X; });
    sendMouse(frame, QEvent::MouseButtonPress, QPoint(10, 50), Qt::LeftButton, Qt::LeftButton);
    sendMouse(frame, QEvent::MouseButtonRelease, QPoint(10, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (QStringList{"MouseDown", "MouseUp", "Click"}));
    EXPECT_EQ(x, 150.0f) << "twips";

    events.clear();
    sendMouse(frame, QEvent::MouseButtonDblClick, QPoint(10, 50), Qt::LeftButton, Qt::LeftButton);
    // The release after a double click raises MouseUp but no second Click.
    sendMouse(frame, QEvent::MouseButtonRelease, QPoint(10, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (QStringList{"DblClick", "MouseUp"}));
}

TEST_F(FrameHost, DisablingLocksTheContainedControlsThatCanBeLocked)
{
    auto* edit = new QLineEdit(frame);
    // A label has no read-only state, so it stands for the controls that locking must pass over.
    auto* label = new QLabel(QStringLiteral("Nama"), frame);
    frame->setEnabled(false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(label->text(), QStringLiteral("Nama"));
    EXPECT_TRUE(changes.contains("Enabled"));
    frame->setEnabled(true);
    EXPECT_FALSE(edit->isReadOnly());
}

// ---- Neighbouring frames ----

TEST_F(FrameHost, ResizeUpMovesTheFrameBelowAndKeepsItsBottomEdge)
{
    auto* below = addFrame(QStringLiteral("xFrame2"), 0, 2100, 3000, 1500);
    frame->setButton(true);
    clickHeaderBar(frame);
    // The top goes to 315 + 100 = 415, rounded to 28 pixels or 420; the height becomes 3600 - 420
    // = 3180 to hold the bottom edge.
    frame->Resize_xFrames_Up(frame, below);
    EXPECT_EQ(below->Top(), 420) << "315 + 100 twips, on whole pixels";
    EXPECT_EQ(below->Top() + below->Height(), 3600);
    EXPECT_FALSE(below->bCollapseTopDown);
    EXPECT_EQ(below->Picture(), frameLeftImage(9 + 1));

    clickHeaderBar(frame);
    frame->Resize_xFrames_Up(frame, below);
    EXPECT_EQ(below->Top(), 2100);
    EXPECT_EQ(below->Height(), 1500);
    EXPECT_TRUE(below->bCollapseTopDown);
    EXPECT_EQ(below->Picture(), frameLeftImage(2 + 2));
}

TEST_F(FrameHost, ResizeUpWithNoRoomLeftMovesButKeepsTheSize)
{
    auto* below = addFrame(QStringLiteral("xFrame2"), 0, 2100, 3000, 60);
    frame->setHeight(4500);
    // The new top is 4500 + 100 = 4600, rounded to 307 pixels or 4605. That is below the old
    // bottom edge at 2160, so holding the edge would need a negative height. No header click is
    // needed for this method.
    frame->Resize_xFrames_Up(frame, below);
    EXPECT_EQ(below->Top(), 4605);
    EXPECT_EQ(below->Height(), 60);
    EXPECT_TRUE(below->bCollapseTopDown);
    EXPECT_TRUE(below->Picture().isNone());
}

TEST_F(FrameHost, ResizeDownKeepsTheBottomEdgeOnceAfterEachBarClick)
{
    auto* lower = addFrame(QStringLiteral("xFrame2"), 0, 2100, 3000, 1500);
    lower->setButton(true);
    clickHeaderBar(lower);
    ASSERT_EQ(lower->Height(), 315);
    // The clicked frame comes first, the one above it second. The lower frame drops to 3600 - 315
    // = 3285, and the upper one grows to 3185, rounded to 3180. The call also uses up the click by
    // clearing bHeaderWasClicked.
    lower->Resize_xFrames_Down(lower, frame);
    EXPECT_EQ(lower->Top() + lower->Height(), 3600);
    EXPECT_EQ(frame->Height(), 3180) << "up to 100 twips above the collapsed frame";
    EXPECT_FALSE(frame->bCollapseTopDown);
    EXPECT_FALSE(lower->bHeaderWasClicked);

    const int top = lower->Top();
    lower->setTop(top + 300);
    lower->Resize_xFrames_Down(lower, frame);
    EXPECT_EQ(lower->Top(), top + 300) << "no new click, nothing moves";
}

TEST_F(FrameHost, ResizeLeftAndRightFollowAWidthChange)
{
    auto* right = addFrame(QStringLiteral("xFrame2"), 3150, 0, 3000, 1995);
    frame->Collapse_On_Left_Click();
    clickHeaderAt(frame, 3);
    ASSERT_EQ(frame->Width(), 300);
    // 300 + 100 = 400 rounds to 27 pixels or 405, and the width grows to 5745 to hold the right
    // edge at 6150.
    frame->Resize_xFrames_Left(frame, right);
    EXPECT_EQ(right->Left(), 405);
    EXPECT_EQ(right->Left() + right->Width(), 6150);
    EXPECT_FALSE(right->bCollapseOnLeftClick);

    auto* third = addFrame(QStringLiteral("xFrame3"), 6300, 2100, 1500, 600);
    third->Collapse_On_Left_Click();
    clickHeaderAt(third, 3);
    ASSERT_TRUE(third->bCollapsedLeft());
    auto* leftOfThird = addFrame(QStringLiteral("xFrame4"), 0, 2100, 6000, 600);
    // The collapsed frame moves right to 7800 - 300 = 7500; its neighbour then ends at 7400,
    // rounded to 493 pixels or 7395.
    third->Resize_xFrames_Right(third, leftOfThird);
    EXPECT_EQ(third->Left() + third->Width(), 7800) << "keeps its right edge";
    EXPECT_EQ(leftOfThird->Left() + leftOfThird->Width(), third->Left() - 105) << "100 twips, on whole pixels";
    EXPECT_FALSE(leftOfThird->bCollapseOnLeftClick);
}

TEST_F(FrameHost, ResizeMethodsWithAMissingFrameDoNothing)
{
    const QRect before = frame->geometry();
    frame->Resize_xFrames_Up(frame, nullptr);
    frame->Resize_xFrames_Down(nullptr, frame);
    frame->Resize_xFrames_Left(frame, nullptr);
    frame->Resize_xFrames_Right(nullptr, frame);
    EXPECT_EQ(frame->geometry(), before);
}

TEST_F(FrameHost, ResizeControlInFrameStretchesToTheFrameLessAMargin)
{
    auto* inner = new QWidget(frame);
    inner->setGeometry(10, 30, 20, 20);
    // Width is 3000 less the control's left of 150 and a margin of 100; height is 1995 - 450 -
    // 100.
    frame->ResizeControlInFrame(frame, inner, false, false);
    EXPECT_EQ(inner->width(), 183) << "2750 twips, on whole pixels";
    EXPECT_EQ(inner->height(), 96) << "1445 twips";

    inner->setGeometry(10, 30, 20, 20);
    // The first flag keeps the width as it was.
    frame->ResizeControlInFrame(frame, inner, true, false);
    EXPECT_EQ(inner->width(), 20);
}

TEST_F(FrameHost, HeaderStaysAboveControlsPlacedLater)
{
    auto* cover = new QLabel(QStringLiteral("Isi Ulang"), frame);
    cover->setGeometry(0, 0, 100, 40);
    // Qt puts a newer child above older ones, so the frame has to raise its header again. The
    // label must be shown, because childAt passes over hidden children.
    cover->show();
    QApplication::processEvents();
    EXPECT_EQ(frame->childAt(QPoint(20, 5)), frame->picHeader());
}
