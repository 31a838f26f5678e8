#include "app/ProgramState.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"

#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace kalidor;

namespace {

QString labelText(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void showsTitleAndNoProject()
    {
        QTemporaryDir dir;
        ProgramState state;
        startUp(state, dir.path());
        ScriptedMessageBoxes boxes;
        TFKalidoreFirmWare window(state, boxes);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.windowTitle(), QStringLiteral("Velmor - Configurator TQ3804 - CAN / SNMP Manager "));
        QCOMPARE(labelText(window, "L_SW_Code"), QStringLiteral("TQ3804"));
        QCOMPARE(labelText(window, "L_SW_Desc"), QStringLiteral("CAN / SNMP Manager - Converter"));
        QCOMPARE(labelText(window, "L_Begin"), QStringLiteral("Begin"));
        QCOMPARE(labelText(window, "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(labelText(window, "L_Name_Conf_L2"), QStringLiteral("Use Step1 to open or create new configuration"));
    }

    void languageFileChangesTheTexts()
    {
        QTemporaryDir dir;
        testfiles::write(dir.filePath("Kalidor.xml"),
                         "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
        testfiles::write(dir.filePath("LANGUAGE/Italiano.lng"),
                         "STR0 = Inizio\nSTR9 = Nessuna configurazione aperta\nSTR10 = Usa il passo 1\n");
        ProgramState state;
        startUp(state, dir.path());
        ScriptedMessageBoxes boxes;
        TFKalidoreFirmWare window(state, boxes);

        QCOMPARE(labelText(window, "L_Begin"), QStringLiteral("Inizio"));
        QCOMPARE(labelText(window, "L_Name_Conf"), QStringLiteral("Nessuna configurazione aperta"));
        QCOMPARE(labelText(window, "L_Name_Conf_L2"), QStringLiteral("Usa il passo 1"));
    }

    void closingSavesTheSettings()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("PROJECTS/Line 4"));
        testfiles::write(dir.filePath("Kalidor.xml"),
                         "<Conf_Settings><lastproj><projectname>Line 4</projectname></lastproj></Conf_Settings>");
        ProgramState state;
        startUp(state, dir.path());
        ScriptedMessageBoxes boxes;
        TFKalidoreFirmWare window(state, boxes);
        QCOMPARE(labelText(window, "L_Name_Conf_L2"), QStringLiteral("Line 4"));

        window.show();
        state.Last_IP_Address = QStringLiteral("10.1.2.3");
        QVERIFY(window.close());
        const QByteArray saved = testfiles::read(dir.filePath("Kalidor.xml"));
        QVERIFY(saved.contains("<projectname>Line 4</projectname>"));
        QVERIFY(saved.contains("<ipaddress>10.1.2.3</ipaddress>"));
        QVERIFY(boxes.shown.isEmpty());
    }

    void failedSaveIsReportedAndTheWindowStillCloses()
    {
        QTemporaryDir dir;
        ProgramState state;
        startUp(state, dir.path());
        // A folder in the way makes the settings file impossible to write, even for root.
        QVERIFY(QDir(dir.path()).mkdir("Kalidor.xml"));
        ScriptedMessageBoxes boxes;
        TFKalidoreFirmWare window(state, boxes);
        window.show();

        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        const QStringList errors = boxes.texts(ScriptedMessageBoxes::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("Kalidor.xml"), qPrintable(errors.first()));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
