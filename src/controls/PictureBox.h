#pragma once

#include "controls/StdPicture.h"

#include <QImage>
#include <QWidget>

// A picture box of a window: a surface that keeps its image (what is drawn stays), measured in
// pixels. Windows keep their button skin strip in a hidden one named "MyButtonDefSkin".
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, const QString& name = QString());

    // Finds the window's box "MyButtonDefSkin", or makes a hidden one holding the default strip.
    static PictureBox* installDefaultSkin(QWidget* window);

    StdPicture Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);

    // The box's persistent image: as large as the box, its background with the picture at 0,0.
    const QImage& image() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildImage() const;

    StdPicture picture_;
    mutable QImage image_;
};
