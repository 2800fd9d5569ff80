/*
 * Drives a button through its setters and mouse events and reads the outcome from three places:
 * the pixels of its painted surface, the PropertyBag it writes, and the keys it emits with
 * PropertyChanged. Saved bags are read into fresh buttons, so writing and reading must agree on
 * what a missing key means. The last test needs no button and checks StdPicture::fromFile on files
 * in a temporary folder.
 */
#include "ControlsFixture.h"
#include "controls/StdPicture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Where the picture's one green marker pixel (its top-left corner) landed on the surface.
QPoint markerOf(const QImage& surface)
{
    // Rows are scanned from the top and the first match wins; alpha is masked off on both sides,
    // and (-1, -1) means no pixel matched.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) & 0xFFFFFF) == (qRgb(0, 200, 0) & 0xFFFFFF))
                return {x, y};
    return {-1, -1};
}

StdPicture markedPicture()
{
    QImage art(8, 8, QImage::Format_RGB32);
    art.fill(qRgb(255, 0, 255));
    art.setPixel(0, 0, qRgb(0, 200, 0));
    return StdPicture(art, StdPicture::Bitmap);
}

} // namespace

TEST_F(ButtonHost, PicturePositions)
{
    button->setPicture(markedPicture());
    button->setText(QStringLiteral("Ok"));
    const struct
    {
        short position;
        // Expected place of the picture's top-left pixel. Position 3 gives x = 40 because 40 + 8 +
        // 3 reaches the text rectangle's end at 51.
        QPoint origin;
    } fixed[] = {
        {0, {6, 24}},  // 3 pixels right of the text rectangle's left; (57 - 8) / 2 = 24.5 rounds to 24
        {3, {40, 24}}, // right end of the text rectangle less the picture and 3
        {4, {24, 24}},
        {9, {0, 24}},
    };
    for (const auto& c : fixed) {
        button->setPicturePos(c.position);
        EXPECT_EQ(markerOf(*button->hDC()), c.origin) << c.position;
    }
    // Positions 1 and 2 are compared only with row 24, where a vertically centred picture starts,
    // so the exact offset stays open.
    button->setPicturePos(1);
    EXPECT_LT(markerOf(*button->hDC()).y(), 24) << "above the text";
    button->setPicturePos(2);
    EXPECT_GT(markerOf(*button->hDC()).y(), 24) << "below the text";

    button->setDisplaceText(2);
    button->setPicturePos(4);
    EXPECT_EQ(markerOf(*button->hDC()), QPoint(26, 24)) << "a centred picture is displaced in every state";
    // The press has no release, so the surface is read while the button is down: y now moves by 2
    // as well, from 24 to 26.
    sendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(markerOf(*button->hDC()), QPoint(26, 26));
}

TEST_F(ButtonHost, NewButtonSavesOnlyWhatDiffersFromTheStoredDefaults)
{
    PropertyBag saved;
    button->WriteProperties(saved);
    // The key is spelled SPN in the change signal below, so the bag's lookup must ignore case.
    EXPECT_EQ(saved.ReadProperty("spn").toString(), QStringLiteral("MyButtonDefSkin"));
    EXPECT_EQ(saved.ReadProperty("TEXT").toString(), QStringLiteral("cmdOK"));
    EXPECT_FALSE(saved.contains("SizeCW"));
    EXPECT_FALSE(saved.contains("TextAlign"));
    EXPECT_FALSE(saved.contains("Enabled"));
}

TEST_F(ButtonHost, StoredButtonComesBackAndOneWithoutSkinNameUsesTheSystemLook)
{
    button->setText(QStringLiteral("&Login"));
    button->setTextAlign(0);
    button->setTextColorEnabled(0xC00000);
    button->setGroup(3);
    button->setPicturePos(4);
    button->setEnabled(false);
    PropertyBag saved;
    button->WriteProperties(saved);

    auto* loaded = new ProbedButton(window.get(), QStringLiteral("cmdLoaded"));
    loaded->ReadProperties(saved);
    loaded->setGeometry(100, 100, 57, 57);
    loaded->show();
    EXPECT_EQ(loaded->Text(), QStringLiteral("&Login"));
    // The access key comes from the ampersand in the text; no setter was called for it.
    EXPECT_EQ(loaded->AccessKey(), QChar('L'));
    EXPECT_EQ(loaded->TextAlign(), 0);
    EXPECT_EQ(loaded->TextColorEnabled(), 0xC00000u);
    EXPECT_EQ(loaded->Group(), 3);
    EXPECT_EQ(loaded->PicturePos(), 4);
    EXPECT_FALSE(loaded->isEnabled());
    EXPECT_EQ(loaded->SkinPicture(), skin);

    auto* bare = new ProbedButton(window.get(), QStringLiteral("cmdBare"));
    // An empty bag does not give the state of a new button: a new one has a skin name and its own
    // name as text, while missing keys read as empty strings.
    bare->ReadProperties(PropertyBag());
    bare->show();
    EXPECT_TRUE(bare->SkinPictureName().isEmpty());
    EXPECT_EQ(bare->SkinPicture(), nullptr);
    EXPECT_TRUE(bare->Text().isEmpty());
    EXPECT_EQ(bare->SizeCW(), 3);
    EXPECT_EQ(bare->PictureTColor(), 0xFF00FFu);
    EXPECT_EQ(bare->BackColor(), SystemButtonFace);
}

TEST_F(ButtonHost, ChangesAreReportedByTheirStoredKey)
{
    QStringList keys;
    QObject::connect(button, &MyButton::PropertyChanged, [&keys](const QString& key) { keys << key; });
    // The name is the one a new button already has, yet SPN is reported, and twice. The ampersand
    // adds AccessKey after Text, and bold is reported as Font.
    button->setSkinPictureName(QStringLiteral("MyButtonDefSkin"));
    button->setText(QStringLiteral("&Bayar"));
    button->setFontBold(true);
    EXPECT_EQ(keys, (QStringList{"SPN", "SPN", "Text", "AccessKey", "Font"}));
}

// A picture file is read by the reader its suffix names, and by its content when the suffix does
// not say what it holds; a file that is no picture gives no picture.
TEST(StdPictureFile, ReadsBySuffixAndElseByContent)
{
    QTemporaryDir folder;
    QImage art(4, 3, QImage::Format_RGB32);
    art.fill(qRgb(10, 20, 30));
    const QString bmp = folder.filePath(QStringLiteral("skin.bmp"));
    const QString pngNamedBmp = folder.filePath(QStringLiteral("other.bmp"));
    const QString notAPicture = folder.filePath(QStringLiteral("text.bmp"));
    ASSERT_TRUE(art.save(bmp, "BMP"));
    // The explicit format overrides the suffix, so this .bmp file holds PNG data.
    ASSERT_TRUE(art.save(pngNamedBmp, "PNG"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();

    for (const QString& file : {bmp, pngNamedBmp}) {
        const StdPicture picture = StdPicture::fromFile(file);
        EXPECT_EQ(picture.image().size(), QSize(4, 3)) << file.toStdString();
        EXPECT_EQ(picture.image().pixel(1, 1) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF) << file.toStdString();
    }
    EXPECT_TRUE(StdPicture::fromFile(notAPicture).image().isNull());
}
