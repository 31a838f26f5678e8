// The installed program: the layout `cmake --install` makes, its desktop entry and AppStream data,
// data kept in the user's folder when the prefix is read-only, and the .deb of it. Nothing is
// installed into the machine's own folders.
#include "ProcessRun.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = ProcessRun;

// A program of the install, in the test's own HOME when `home` is given, on the offscreen platform.
Run run(const QString& program, const QStringList& arguments, const QString& home = QString(), int timeoutMs = 60000)
{
    // Every program runs with this timeout, 60 s unless the caller asks for longer. The
    // environment callback adjusts a copy of the test's own environment.
    ProcessOptions options;
    options.timeoutMs = timeoutMs;
    // The lambda holds its own copy of `home`. XDG_DATA_HOME is removed so the user's data folder
    // comes from the new HOME, as `HOME/.local/share`. Without a home, the test's own HOME and
    // data folder stay.
    options.environment = [home](QProcessEnvironment& environment) {
        if (!home.isEmpty()) {
            environment.insert(QStringLiteral("HOME"), home);
            environment.remove(QStringLiteral("XDG_DATA_HOME"));
        }
        // The offscreen platform lets the window program start without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    };
    return runProcess(program, arguments, options);
}

// Takes the write permission from every file and folder below `path`, or gives it back.
void setWritable(const QString& path, bool writable)
{
    QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    // The iterator lists only the entries below `path`, so the folder itself is added first.
    QStringList all{path};
    while (entries.hasNext())
        all.append(entries.next());
    for (const QString& entry : all) {
        // Changing a link's permissions would act on its target rather than on the link.
        if (QFileInfo(entry).isSymLink())
            continue;
        QFile::Permissions permissions = QFile::permissions(entry);
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        // Taking removes all four write bits, while giving back restores only the owner's. For
        // example, 0775 becomes 0555 and then comes back as 0755.
        QFile::setPermissions(entry,
                              writable ? permissions | QFile::WriteOwner | QFile::WriteUser : permissions & ~write);
    }
}

} // namespace

// All test functions share one installation in m_prefix, made once by initTestCase. The read-only
// test hands write permission back when it ends, and cleanupTestCase does so again.
class TestInstall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_prefix;
    QTemporaryDir m_home;

    // Resolves a path relative to the installation prefix.
    QString installed(const QString& path) const { return m_prefix.filePath(path); }

private slots:
    void initTestCase()
    {
        // Installs the existing build tree into the temporary prefix. If this fails, every test
        // function is skipped and stderr is shown.
        const Run install =
            run(QStringLiteral(KALIDOR_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(KALIDOR_BUILD_DIR),
                                                        QStringLiteral("--prefix"), m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.err));
    }
    // A failed check returns before the read-only test restores permissions. The temporary prefix
    // must be writable again so it can be deleted.
    void cleanupTestCase() { setWritable(m_prefix.path(), true); }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        // Each expected path is its own row, named by the path.
        for (const char* path :
             {"lib/kalidor/kalidor", "lib/kalidor/kalidor-cli", "lib/kalidor/Ethernet_Update",
              "lib/kalidor/kalidor.installed", "bin/kalidor", "bin/kalidor-cli", "share/kalidor/LANGUAGE/Italiano.lng",
              "share/kalidor/LANGUAGE/DefaultFlag.bmp", "share/applications/example.velmor.Kalidor.desktop",
              "share/icons/hicolor/scalable/apps/example.velmor.Kalidor.svg",
              "share/metainfo/example.velmor.Kalidor.metainfo.xml", "share/man/man1/kalidor-cli.1"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void layout()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(installed(path)), qPrintable(path));
        // Each entry under bin/ must be a link to the same name under lib/kalidor. For example,
        // "bin/kalidor-cli" drops its first four characters and becomes "lib/kalidor/kalidor-cli".
        if (path.startsWith(QLatin1String("bin/")))
            QCOMPARE(QFileInfo(installed(path)).symLinkTarget(),
                     QFileInfo(installed("lib/kalidor/" + path.mid(4))).absoluteFilePath());
    }

    void metadataValidates_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{installed("share/applications/example.velmor.Kalidor.desktop")};
        QTest::newRow("AppStream") << "appstreamcli"
                                   << QStringList{"validate", "--no-net",
                                                  installed("share/metainfo/example.velmor.Kalidor.metainfo.xml")};
    }
    void metadataValidates()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(tool);
        // A validator missing from PATH skips its row rather than failing it.
        if (program.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        const Run result = run(program, arguments);
        // Both streams are shown, since a validator may report on either one.
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
    }

    // With the prefix read-only, the programs keep everything in the user's data folder.
    void readOnlyPrefixKeepsTheDataAtHome()
    {
        setWritable(m_prefix.path(), false);
        const QString data = QDir(m_home.path()).filePath(QStringLiteral(".local/share/Kalidor"));
        // The temporary home is passed in, so the data folder lies under m_home.
        const Run version = run(installed("bin/kalidor-cli"), {QStringLiteral("--version")}, m_home.path());
        QCOMPARE(version.exitCode, 0);
        // The version output must name exactly the data folder under the temporary home and mark
        // it as installed.
        QCOMPARE(version.out, QStringLiteral("kalidor-cli 1.000\nData folder: %1 (installed)\n").arg(data));
        QVERIFY(run(installed("bin/kalidor"), {QStringLiteral("--version")}, m_home.path()).out.contains(data));

        // The window program started for a moment: its folders appear at home, none in the prefix.
        run(installed("bin/kalidor"), {}, m_home.path(), 3000);
        for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) {
            QVERIFY2(QFileInfo(QDir(data).filePath(QString::fromLatin1(folder))).isDir(), folder);
            QVERIFY(!QFileInfo::exists(installed(QStringLiteral("lib/kalidor/") + QString::fromLatin1(folder))));
        }
        // The substitute updater looks for the job in the same data folder.
        testfiles::write(QDir(data).filePath(QStringLiteral("Ethernet_Update.xml")), "<Ethernet_Update/>");
        const Run updater = run(installed("lib/kalidor/Ethernet_Update"), {}, m_home.path());
        QCOMPARE(updater.exitCode, 1);
        QVERIFY2(updater.err.contains(QDir(data).filePath(QStringLiteral("Ethernet_Update.xml"))),
                 qPrintable(updater.err));
        setWritable(m_prefix.path(), true);
    }

    void debianPackage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            QSKIP("no dpkg-deb");
        QTemporaryDir output;
        // Builds the package into its own temporary folder from the build tree's CPack
        // configuration, allowing up to 180 s. The macro and the suffix join into one string
        // literal.
        const Run cpack = run(QStringLiteral(KALIDOR_CPACK_COMMAND),
                              {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), output.path(),
                               QStringLiteral("--config"), QStringLiteral(KALIDOR_BUILD_DIR "/CPackConfig.cmake")},
                              QString(), 180000);
        QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
        const QStringList debs = QDir(output.path()).entryList({QStringLiteral("*.deb")});
        // Exactly one package is expected in the output folder.
        QCOMPARE(debs.size(), 1);
        const QString deb = output.filePath(debs.first());

        // The `-c` listing shows each link as "name -> target", so the bin entry must point
        // relatively into ../lib/kalidor.
        const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
        for (const char* path :
             {"./usr/lib/kalidor/kalidor", "./usr/bin/kalidor-cli -> ../lib/kalidor/kalidor-cli",
              "./usr/share/applications/example.velmor.Kalidor.desktop", "./usr/share/kalidor/LANGUAGE/Italiano.lng"})
            QVERIFY2(contents.out.contains(QLatin1String(path)), path);
        // Prints only the named control fields. The dependencies must include Qt 6 Widgets.
        const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Package"),
                                                            QStringLiteral("Version"), QStringLiteral("Depends")});
        QVERIFY2(fields.out.contains(QStringLiteral("Package: kalidor")), qPrintable(fields.out));
        QVERIFY(fields.out.contains(QStringLiteral("libqt6widgets6")));

        QTemporaryDir extracted;
        // Unpacks the package without installing it. The unpacked kalidor-cli must still call its
        // data folder installed.
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, extracted.path()}).exitCode, 0);
        const Run version =
            run(extracted.filePath("usr/bin/kalidor-cli"), {QStringLiteral("--version")}, m_home.path());
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.out.contains(QStringLiteral("(installed)")), qPrintable(version.out));
    }
};

// The test itself needs no GUI application, since every program it starts uses the offscreen
// platform.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
