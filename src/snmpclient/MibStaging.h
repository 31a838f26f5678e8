#pragma once

#include "lang/TextTable.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace kalidor {

// How much of the MIBS folders net-snmp's parser is given. The parser recurses once per module
// it imports (a chain of about 9,200 modules overflows 8 MiB of stack), and it takes time that
// grows with the square of the definitions under one node (50,000 under one node: 10 s, 100,000:
// 60 s), so both are bounded far below; a vendor's MIB set stays well within each bound.
struct MibLimits {
    int files = 2000;
    qint64 fileSize = 4 * 1024 * 1024;
    qint64 totalSize = 64 * 1024 * 1024;
    int fileDefinitions = 20000;
    int totalDefinitions = 100000;
    int importDepth = 64;
    // No file is started after this time; the one being read is finished.
    std::chrono::seconds loadTime{20};
};

// The MIB files of the user's folders, checked and copied into a private temporary folder that
// only this program writes. net-snmp's parser is pointed at that folder, never at the user's, so
// it opens nothing but these copies: each file was opened without blocking and without following
// a link, checked to be a regular file, and kept within the bounds of MibLimits.
class MibStaging {
public:
    struct File {
        QString staged;   // the copy the parser reads
        QString original; // the user's file
    };

    // The entries named as MIB files are named (*.txt, *.mib, *.my, *.smi, *-MIB, *-SMI, *-TC)
    // in `folders`, each folder's in name order, whatever they are; none is opened.
    static QStringList mibFiles(const QStringList& folders);

    // Reads and copies the MIB files of `folders`; what is left out is said in problems().
    MibStaging(const QStringList& folders, const TextTable& texts, QDeadlineTimer deadline,
               const MibLimits& limits = {});

    // The private folder; empty when none could be made (then nothing is staged).
    QString folder() const;
    const QList<File>& files() const { return m_files; }
    // What was left out and why, one line per reason.
    const QStringList& problems() const { return m_problems; }

    // A line of the parser's about the copies, naming the user's files instead, on one line.
    QString shownLine(const QString& line) const;

    // "<reason>: <first file> (and N more files)", on one line.
    static QString skippedLine(const QString& reason, const QStringList& files, const TextTable& texts);

private:
    QStringList m_folders;
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<File> m_files;
    QStringList m_problems;
};

} // namespace kalidor
