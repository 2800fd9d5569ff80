/*
 * Types into the four PIN and password boxes and checks that the mask grows with each key while
 * the real text is kept.
 */
#include "PosFixture.h"

#include "shell/frmEncription.h"
#include "shell/frmLogin.h"
#include "shell/frmMain1.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

// PIN and password boxes show one "*" for each character typed, from the first key.
TEST(MaskedFields, PinAndPasswordBoxesShowAsterisks)
{
    PosFixture env;
    // Emptied before the windows exist, so that closing one cannot end the test process.
    frmMain1::endProcess = [] {};
    QPointer<frmLogin> login = frmLogin::instance();
    frmEncription koneksi;
    frmMain1* main = frmMain1::instance();
    // A disabled box would ignore the typed keys.
    main->txtPINRequest->setEnabled(true);

    const QList<QPair<const char*, QLineEdit*>> boxes = {
        {"login PIN", login->txtPIN},
        {"koneksi login password", koneksi.txtPass2},
        {"koneksi database password", koneksi.txtPass},
        {"top-up PIN", main->txtPINRequest},
    };
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        QTest::keyClick(box, Qt::Key_1);
        EXPECT_EQ(box->displayText(), "*");
        QTest::keyClicks(box, "234");
        EXPECT_EQ(box->displayText(), "****");
        EXPECT_EQ(box->text(), "1234");
    }
    delete main;
    // Deleting null is harmless if the login has already gone.
    delete login.data();
}
