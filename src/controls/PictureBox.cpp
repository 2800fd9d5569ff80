/*
 * Keeps a picture painted on a window-coloured background as an image of the box's size. Setting a
 * picture or resizing rebuilds that image, and painting copies it to the screen. image() also
 * rebuilds it when the size no longer matches.
 */
#include "controls/PictureBox.h"

#include <QPainter>

// Q_INIT_RESOURCE must not be used inside a namespace, hence this function at global scope.
static void initControlsResources()
{
    Q_INIT_RESOURCE(controls);
}

namespace {
const QString DefaultSkinName = QStringLiteral("MyButtonDefSkin");
}

PictureBox::PictureBox(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    rebuildImage();
}

PictureBox* PictureBox::installDefaultSkin(QWidget* window)
{
    const QList<PictureBox*> boxes = window->findChildren<PictureBox*>();
    for (PictureBox* box : boxes) {
        if (box->objectName().compare(DefaultSkinName, Qt::CaseInsensitive) == 0)
            return box;
    }
    initControlsResources();
    auto* box = new PictureBox(window, DefaultSkinName);
    box->setPicture(StdPicture::fromFile(QStringLiteral(":/controls/MyButtonDefSkin.bmp")));
    box->resize(box->Picture().width(), box->Picture().height());
    // Hidden explicitly, or showing the window would show the box too.
    box->hide();
    return box;
}

void PictureBox::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    // image() notices only a changed size, so a new picture needs its own rebuild.
    rebuildImage();
    update();
}

const QImage& PictureBox::image() const
{
    // A hidden box gets no resize notification, so the image follows the size here.
    if (image_.size() != size())
        rebuildImage();
    return image_;
}

void PictureBox::rebuildImage() const
{
    const QSize area = size().isEmpty() ? QSize(0, 0) : size();
    image_ = QImage(area, QImage::Format_RGB32);
    // An empty box has a null image, which QPainter cannot paint on.
    if (image_.isNull())
        return;
    image_.fill(palette().color(QPalette::Window));
    if (!picture_.isNone()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_.image());
    }
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    rebuildImage();
}
