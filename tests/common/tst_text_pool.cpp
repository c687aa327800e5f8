#include "common/TextPool.h"

#include <QtTest>
#include <thread>

class TestTextPool : public QObject {
    Q_OBJECT
private slots:
    // Equal texts share one copy; a pooled string behaves as any other.
    void shares_equal_texts()
    {
        const QString a = qx::Pooled_Text(std::string_view("Gerät 1"));
        const QString b = qx::Pooled_Text(QStringView(u"Gerät 1"));
        QCOMPARE(a, QStringLiteral("Gerät 1"));
        QCOMPARE(a.constData(), b.constData());
        QString changed = b;
        changed += u'x';
        QCOMPARE(qx::Pooled_Text(std::string_view("Gerät 1")), QStringLiteral("Gerät 1"));
        QCOMPARE(changed, QStringLiteral("Gerät 1x"));
        QVERIFY(qx::Pooled_Text(std::string_view()).isNull());
        // Bytes that are not UTF-8 read as QString reads them.
        QCOMPARE(qx::Pooled_Text(std::string_view("a\xFF")), QString::fromUtf8("a\xFF"));
    }

    void grows_only_with_new_texts()
    {
        qx::Pooled_Text(std::string_view("pool growth probe"));
        const std::size_t before = qx::Pooled_Text_Size();
        for (int i = 0; i < 100; ++i) qx::Pooled_Text(std::string_view("pool growth probe"));
        QCOMPARE(qx::Pooled_Text_Size(), before);
    }

    // Decoders on several threads may pool the same texts at once.
    void threads_get_the_same_text()
    {
        QString seen[4];
        std::vector<std::thread> threads;
        for (QString &s : seen)
            threads.emplace_back([&s] {
                for (int i = 0; i < 2000; ++i) s = qx::Pooled_Text(std::string_view("shared by threads"));
            });
        for (std::thread &t : threads) t.join();
        for (const QString &s : seen) QCOMPARE(s.constData(), seen[0].constData());
    }
};

QTEST_GUILESS_MAIN(TestTextPool)
#include "tst_text_pool.moc"
