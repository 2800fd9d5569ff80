#pragma once

#include "ControlsFixture.h"
#include "controls/xFrame.h"

// A frame whose header pointer test answers from the test.
class ProbedFrame : public xFrame
{
public:
    using xFrame::xFrame;
    bool overHeader = false;

protected:
    bool pointerOverHeader() const override { return overHeader; }
};

// A shown window with one frame 3000 x 1995 twips at the top left; its events written down.
class FrameHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(2600, 700);
        frame = addFrame(QStringLiteral("xFrame1"), 0, 0, 3000, 1995);
        window->show();
        QApplication::processEvents();
        events.clear();
        changes.clear();
    }

    ProbedFrame* addFrame(const QString& name, int left, int top, int width, int height)
    {
        auto* added = new ProbedFrame(window.get(), name);
        added->setLeft(left);
        added->setTop(top);
        added->setWidth(width);
        added->setHeight(height);
        added->show();
        const QString prefix = frame ? name + QLatin1Char('.') : QString();
        QObject::connect(added, &xFrame::Click, [this, prefix] { events << prefix + "Click"; });
        QObject::connect(added, &xFrame::DblClick, [this, prefix] { events << prefix + "DblClick"; });
        QObject::connect(added, &xFrame::ClickImgLeft, [this, prefix] { events << prefix + "ClickImgLeft"; });
        QObject::connect(added, &xFrame::ClickHeaderBar, [this, prefix] { events << prefix + "ClickHeaderBar"; });
        QObject::connect(added, &xFrame::MouseDown,
                         [this, prefix](short&, short&, float&, float&) { events << prefix + "MouseDown"; });
        QObject::connect(added, &xFrame::MouseUp,
                         [this, prefix](short&, short&, float&, float&) { events << prefix + "MouseUp"; });
        QObject::connect(added, &xFrame::PropertyChanged, [this](const QString& name) { changes << name; });
        return added;
    }

    // Moves the pointer over the header at x pixels from its left, then clicks there.
    static void clickHeaderAt(xFrame* target, int x)
    {
        QWidget* header = target->picHeader();
        sendMouse(header, QEvent::MouseMove, QPoint(x, 5), Qt::NoButton, Qt::NoButton);
        sendMouse(header, QEvent::MouseButtonPress, QPoint(x, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(header, QEvent::MouseButtonRelease, QPoint(x, 5), Qt::LeftButton, Qt::NoButton);
    }

    // A point of the bar away from the pin zone.
    static void clickHeaderBar(xFrame* target) { clickHeaderAt(target, target->picHeader()->width() / 2); }

    std::unique_ptr<QWidget> window;
    ProbedFrame* frame = nullptr;
    QStringList events;
    QStringList changes;
};
