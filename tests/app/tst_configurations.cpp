/*
 * Checks the configuration helpers against temporary folders: creating a project folder, refusing
 * bad names without touching the disk, activating a configuration with its derived file paths,
 * listing and preselecting configurations, and checking a stored name so that only a folder
 * directly inside PROJECTS is used.
 */
#include "app/Configurations.h"

#include <QTemporaryDir>
#include <QtTest>

using qx::New_Project_Result;

class TestConfigurations : public QObject {
    Q_OBJECT
private slots:
    void createsProjectWithBinOnly()
    {
        QTemporaryDir dir;
        // A new project holds only an empty bin folder. A second call with the same name reports
        // Already_Exists and leaves the folder as it was.
        QCOMPARE(qx::Create_Project_Folder(dir.path(), "Line 4"), New_Project_Result::Created);
        QDir project(dir.filePath("Line 4"));
        QCOMPARE(project.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"bin"});
        QVERIFY(QDir(project.filePath("bin")).isEmpty());
        QCOMPARE(qx::Create_Project_Folder(dir.path(), "Line 4"), New_Project_Result::Already_Exists);
    }

    void refusesNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        // An empty name has its own result; every other refused name, including escapes,
        // separators, absolute paths and a leading dot, gives Not_Valid.
        QTest::newRow("empty") << "" << int(New_Project_Result::Empty_Name);
        QTest::newRow("colon") << "a:b" << int(New_Project_Result::Not_Valid);
        QTest::newRow("star") << "a*" << int(New_Project_Result::Not_Valid);
        QTest::newRow("dot dot") << ".." << int(New_Project_Result::Not_Valid);
        QTest::newRow("escapes by dot dot") << "../outside" << int(New_Project_Result::Not_Valid);
        QTest::newRow("backslash") << "..\\outside" << int(New_Project_Result::Not_Valid);
        QTest::newRow("sub folder") << "a/b" << int(New_Project_Result::Not_Valid);
        QTest::newRow("absolute") << "/tmp/x" << int(New_Project_Result::Not_Valid);
        QTest::newRow("drive") << "C:\\x" << int(New_Project_Result::Not_Valid);
        QTest::newRow("leading dot, which Open would not list") << ".hidden" << int(New_Project_Result::Not_Valid);
    }
    void refusesNames()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QTemporaryDir root;
        // PROJECTS lies one level below the temporary root, so a name that escaped it would show
        // up in the root listing checked below.
        QDir(root.path()).mkdir("PROJECTS");
        const QString projects = root.filePath("PROJECTS");
        QCOMPARE(int(qx::Create_Project_Folder(projects, name)), result);
        // Nothing was created anywhere under the program folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"PROJECTS"});
        QVERIFY(QDir(projects).isEmpty());
    }

    void activatesAndDerivesFiles()
    {
        qx::TProgram_State state;
        QTemporaryDir dir;
        // Initialising the program folders creates MASTER, PROJECTS and LANGUAGE.
        qx::Init_Program_Folders(state, dir.path());
        for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY(QDir(dir.filePath(sub)).exists());
        qx::Activate_Configuration(state, "P1");
        QVERIFY(state.Is_Project_Active());
        // Each file path is derived inside PROJECTS/<name>; P1 need not exist on disk for this.
        QCOMPARE(state.Files.PDO, QDir(dir.filePath("PROJECTS/P1")).filePath("PDO_CANopen.xml"));
        QCOMPARE(state.Files.EtherCAT_Master, QDir(dir.filePath("PROJECTS/P1")).filePath("EtherCAT_Master.xml"));
        // An empty name deactivates the configuration and clears the derived paths.
        qx::Activate_Configuration(state, "");
        QVERIFY(!state.Is_Project_Active());
        QVERIFY(state.Files.ParGen.isEmpty());
    }

    void listsAndPreselects()
    {
        QTemporaryDir dir;
        // The hidden folder and the plain file are left out, and the rest is sorted without regard
        // to case: Alpha, beta, gamma.
        for (const char *n : {"beta", "Alpha", ".hidden", "gamma"}) QDir(dir.path()).mkdir(n);
        QFile(dir.filePath("file.txt")).open(QIODevice::WriteOnly);
        const QStringList names = qx::List_Configurations(dir.path());
        QCOMPARE(names, (QStringList{"Alpha", "beta", "gamma"}));
        // "GAMMA" finds "gamma" at index 2. An empty path gives the first item, 0, and an empty
        // list gives -1.
        QCOMPARE(qx::Preselected_Configuration(names, "/x/PROJECTS/GAMMA"), 2);
        QCOMPARE(qx::Preselected_Configuration(names, ""), 0);
        QCOMPARE(qx::Preselected_Configuration({}, "/x/PROJECTS/beta"), -1);
        // Names that differ only in case are different configurations here.
        QCOMPARE(qx::Preselected_Configuration({"beta", "Beta"}, "/x/PROJECTS/Beta"), 1);
    }

    // The name in the settings file may have been edited by hand: only a folder inside PROJECTS is taken.
    void storedNameStaysInsideProjects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "P1" << true;
        QTest::newRow("missing") << "P2" << false;
        QTest::newRow("absolute") << "OUTSIDE" << false; // replaced by the absolute path of an existing folder
        QTest::newRow("up and back") << "../PROJECTS/P1" << false;
        QTest::newRow("dot") << "." << false;
    }
    void storedNameStaysInsideProjects()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QTemporaryDir root;
        QDir(root.path()).mkpath("PROJECTS/P1");
        QDir(root.path()).mkdir("OUTSIDE");
        // The "absolute" row uses the real path of a folder outside PROJECTS, which must be
        // refused even though it exists.
        if (name == "OUTSIDE") name = root.filePath("OUTSIDE");
        const QString projects = root.filePath("PROJECTS");
        const QString folder = qx::Stored_Configuration_Folder(projects, name);
        // An accepted name yields PROJECTS/<name>; a refused one yields an empty string.
        QCOMPARE(folder, taken ? QDir(projects).filePath(name) : QString());
    }
};

QTEST_GUILESS_MAIN(TestConfigurations)
#include "tst_configurations.moc"
