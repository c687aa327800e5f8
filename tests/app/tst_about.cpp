/*
 * Checks the about dialog: its fixed English texts, that both the logo and the maker address open
 * the maker's home page, and that the main window's info button shows the dialog until OK is
 * pressed. Url_Catcher registers itself as the handler for http and https, so each URL the program
 * opens lands in its list instead of a browser.
 */
#include "app/ui/MakerLinks.h"
#include "app/ui/ProgramWindows.h"
#include "app/ui/UAbout.h"
#include "app/ui/UQuorvixFirmWare.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace qx;

namespace {
// Stands in for the browser: records the addresses the program opens.
class Url_Catcher : public QObject {
    Q_OBJECT
public:
    Url_Catcher()
    {
        // The slot is named as a string, so Open must stay a public slot with this exact
        // signature.
        for (const char *scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~Url_Catcher() override
    {
        // The handlers are removed so later code opens URLs normally again.
        for (const char *scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl &url) { opened << url; }
};
} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void fixed_texts()
    {
        TFAbout about;
        QCOMPARE(about.windowTitle(), QString("About..."));
        QCOMPARE(about.L_Software->text(), QString("Software Quorvix "));
        QCOMPARE(about.L_SW_Desc->text(), QString("EtherCAT Master / CANopen - Converter"));
        // Each line is split into a title label and a value label, so the test joins them before
        // comparing.
        QCOMPARE(about.L_Version->text() + about.L_Version_Value->text(), QString("Version :1.001"));
        QCOMPARE(about.L_SW_Code_Title->text() + about.L_SW_Code->text(), QString("Software Code : QX4K90"));
        QCOMPARE(about.L_Doc_Code_Title->text() + about.L_Doc_Code->text(), QString("Document Code :QM4K90"));
        QCOMPARE(about.Btn_OK->text(), QString("OK"));
    }

    void logo_and_address_open_the_makers_home_page()
    {
        Url_Catcher browser;
        TFAbout about;
        about.show();
        about.I_Logo->click();
        // The label holds only the link: a click on its first letters follows it.
        QTest::mouseClick(about.L_Holvane, Qt::LeftButton, {}, QPoint(4, about.L_Holvane->height() / 2));
        // Two clicks give the same URL twice, logo first, then the link.
        QCOMPARE(browser.opened, (QList<QUrl>{QUrl(Maker_Home_Url()), QUrl(Maker_Home_Url())}));
        // The home page URL carries the software code in its frompg query item.
        QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue("frompg"), QString("QX4K90"));
    }

    void info_button_shows_about()
    {
        QTemporaryDir dir;
        TFQuorvixFirmWare main(dir.path());
        TProgram_Windows windows(main);
        bool shown = false;
        // The zero-delay timer fires inside the dialog's modal loop, checks that the dialog is
        // visible, then presses OK so that the Btn_Info click returns.
        QTimer::singleShot(0, &windows.About, [&] {
            shown = windows.About.isVisible();
            windows.About.Btn_OK->click();
        });
        main.Btn_Info->click();
        QVERIFY(shown);
        QVERIFY(!windows.About.isVisible());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
