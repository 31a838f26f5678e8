#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <memory>

// A real net-snmp agent (snmpd) and trap receiver (snmptrapd) of the test's own, on 127.0.0.1 at
// free high ports, with a configuration of their own in a temporary folder: a read-only community
// "public" for everything, a read-write community "private" for the system group, a version-3
// user "shauser" (SHA, AES; read-write on the system group) and "md5user" (MD5, DES; read-only).
// Nothing listens beyond loopback. `trapConfig` adds lines to snmptrapd.conf (version-3 users of
// a sender's engine ID, `createUser -e ...`). `reason` tells why they could not start.
class SnmpAgents {
public:
    static constexpr const char* ShaUser = "shauser";
    static constexpr const char* ShaAuthPass = "shapassword1";
    static constexpr const char* AesPrivPass = "aespassword1";
    static constexpr const char* Md5User = "md5user";
    static constexpr const char* Md5AuthPass = "md5password1";
    static constexpr const char* DesPrivPass = "despassword1";

    explicit SnmpAgents(const QString& trapConfig = QString())
    {
        const QString snmpd = program("snmpd");
        const QString snmptrapd = program("snmptrapd");
        if (snmpd.isEmpty() || snmptrapd.isEmpty()) {
            reason = QStringLiteral("snmpd or snmptrapd is not installed (Debian packages snmpd, snmptrapd)");
            return;
        }
        agentPort = freePort();
        trapPort = freePort();
        QDir(m_dir.path()).mkpath(QStringLiteral("persist"));
        QDir(m_dir.path()).mkpath(QStringLiteral("nomibs"));
        write(QStringLiteral("snmpd.conf"),
              QStringLiteral("agentAddress udp:127.0.0.1:%1\n"
                             "view all included .1\n"
                             "view sys included .1.3.6.1.2.1.1\n"
                             "rocommunity public 127.0.0.1 -V all\n"
                             "rwcommunity private 127.0.0.1 -V sys\n"
                             "createUser %2 SHA \"%3\" AES \"%4\"\n"
                             "createUser %5 MD5 \"%6\" DES \"%7\"\n"
                             "rwuser %2 priv -V sys\n"
                             "rouser %5 priv -V all\n"
                             "sysServices 72\n")
                  .arg(agentPort)
                  .arg(QLatin1String(ShaUser), QLatin1String(ShaAuthPass), QLatin1String(AesPrivPass),
                       QLatin1String(Md5User), QLatin1String(Md5AuthPass), QLatin1String(DesPrivPass)));
        write(QStringLiteral("snmptrapd.conf"),
              QStringLiteral("disableAuthorization yes\nauthCommunity log public\n") + trapConfig);
        if (!start(m_agent, snmpd,
                   {QStringLiteral("-f"), QStringLiteral("-Lo"), QStringLiteral("-C"), QStringLiteral("-c"),
                    path("snmpd.conf"), QStringLiteral("-p"), path("snmpd.pid"), QStringLiteral("-I"),
                    QStringLiteral("-smux,mteTrigger,mteTriggerConf")})) {
            reason = QStringLiteral("snmpd did not start: ") + QString::fromLocal8Bit(m_agent->readAll());
            return;
        }
        if (!start(m_traps, snmptrapd,
                   {QStringLiteral("-f"), QStringLiteral("-Lo"), QStringLiteral("-C"), QStringLiteral("-c"),
                    path("snmptrapd.conf"), QStringLiteral("-p"), path("snmptrapd.pid"),
                    QStringLiteral("127.0.0.1:%1").arg(trapPort)})) {
            reason = QStringLiteral("snmptrapd did not start: ") + QString::fromLocal8Bit(m_traps->readAll());
            return;
        }
        running = true;
    }

    ~SnmpAgents()
    {
        for (QProcess* process : {m_agent.get(), m_traps.get()}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    // What snmptrapd printed (the traps it received), once it holds `expected` or 5 s passed.
    QString receivedTraps(const QString& expected)
    {
        for (int waited = 0; waited < 5000 && !m_trapLog.contains(expected); waited += 100) {
            m_traps->waitForReadyRead(100);
            m_trapLog += QString::fromLocal8Bit(m_traps->readAll());
        }
        return m_trapLog;
    }

    bool running = false;
    QString reason;
    quint16 agentPort = 0;
    quint16 trapPort = 0;

private:
    static QString program(const char* name)
    {
        return QStandardPaths::findExecutable(
            QLatin1String(name), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    }
    static quint16 freePort()
    {
        QUdpSocket socket;
        socket.bind(QHostAddress::LocalHost, 0);
        return socket.localPort();
    }
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    void write(const QString& name, const QString& text) const
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Starts a daemon and waits until it says it runs ("NET-SNMP version ...").
    bool start(std::unique_ptr<QProcess>& process, const QString& program, const QStringList& arguments)
    {
        process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SNMP_PERSISTENT_DIR"), m_dir.filePath(QStringLiteral("persist")));
        // No MIB modules: the daemons need none, and there are no warnings about missing ones.
        environment.insert(QStringLiteral("MIBS"), QString());
        environment.insert(QStringLiteral("MIBDIRS"), m_dir.filePath(QStringLiteral("nomibs")));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        if (!process->waitForStarted(5000))
            return false;
        QByteArray output;
        for (int waited = 0; waited < 10000; waited += 100) {
            process->waitForReadyRead(100);
            output += process->readAll();
            if (output.contains("NET-SNMP version"))
                return true;
            if (process->state() == QProcess::NotRunning)
                break;
        }
        return false;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_agent;
    std::unique_ptr<QProcess> m_traps;
    QString m_trapLog;
};
