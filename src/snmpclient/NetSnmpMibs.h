#pragma once

#include "lang/TextTable.h"
#include "snmpclient/OidNames.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

class QThread;

namespace kalidor {

// OID names from the MIB files of some folders, read with net-snmp's parser. Modules a MIB file
// imports are looked for in those folders first, then in net-snmp's own MIB folders.
//
// net-snmp keeps one MIB tree per process and does not guard it, so there is one instance, and
// the tree is only touched under one lock: by the loader thread while it reads MIB files (which
// may take long, or hang on a file of net-snmp's own folders), and by one lookup at a time. A
// lookup never waits for a load: while one runs, it answers that no name is known. The files are
// handed to the parser through MibStaging, so a FIFO, a link or an oversized file in MIBS is left
// out and named instead of being opened by the parser.
class NetSnmpMibs : public QObject, public OidNames {
    Q_OBJECT

public:
    static NetSnmpMibs& instance();

    // Starts reading the MIB files of `folders` on the loader thread when they differ from what
    // was read last (other folders, files added, removed or changed); returns at once. The
    // problems are written with `texts`.
    void startLoad(const QStringList& folders, const TextTable& texts);
    // Waits at most `timeoutMs` for the loads started so far to end; whether they did.
    bool waitForLoad(int timeoutMs);
    // Whether a load was started and has not ended.
    bool loading() const { return m_loading; }
    // The problems of the last load that read files (left-out files, the parser's warnings and
    // errors), one per line with no control character, once: the next call gives them no more.
    QStringList takeProblems();

    QString nameOf(const QString& numericOid) override;
    std::optional<QString> numericOf(const QString& name) override;

signals:
    // A load ended (emitted on the loader thread, so queued to windows).
    void loadFinished();

private:
    NetSnmpMibs();

    struct Stamp {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct Request {
        QStringList folders;
        TextTable texts;
    };
    static QList<Stamp> stampsOf(const QStringList& folders);

    // The loader thread: takes the latest request, loads, tells, and waits for the next.
    void serve();
    // Reads the files of a request; nullopt when nothing changed since the last load.
    std::optional<QStringList> load(const Request& request);
    // Removes a private folder of MIB copies left by a load the program ends during.
    static void removeStagingOnQuit();

    // Requests, results and waits; held briefly by every thread.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Request> m_request;
    std::uint64_t m_requested = 0;
    std::uint64_t m_finished = 0;
    QStringList m_problems;
    QString m_stagingFolder; // the private folder of the load under way
    std::atomic_bool m_loading = false;

    // net-snmp's MIB tree.
    std::timed_mutex m_tree;

    // The loader thread's own.
    QStringList m_folders;
    QList<Stamp> m_stamps;
    bool m_loaded = false;
    QThread* m_thread = nullptr;
};

} // namespace kalidor
