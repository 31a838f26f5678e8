// A full project for the benchmarks: 512 enabled version-3 SNMP rules with every column filled and
// distinct texts, 448 receive and 448 send frames, written once into a temporary folder.
#pragma once

#include "can/CanFrameFiles.h"
#include "comm/CommParamsFile.h"
#include "device/DeviceLimits.h"
#include "project/ProjectFiles.h"
#include "snmp/SnmpRulesFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace kalidor::bench {

// Builds DeviceLimits::SnmpRules rows. Each starts from the layout's empty row, so every column
// exists before it is filled. The three-digit index n keeps the OID, user, passphrases and
// mnemonic distinct from row to row.
inline QList<RuleRow> snmpRules()
{
    QList<RuleRow> rows;
    for (int i = 0; i < DeviceLimits::SnmpRules; ++i) {
        RuleRow row = snmpRulesLayout().emptyRow();
        // Zero-padded to three digits: i = 7 gives "007", so the OID becomes 1.3.6.1.4.1.99.007.1
        // and the user operator-007-ab.
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
        cell(row, SnmpColumn::Enable) = QStringLiteral("Y");
        // The index is split over two octets: i = 300 gives 10.1.1.44.
        cell(row, SnmpColumn::IP_Address) = QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256);
        cell(row, SnmpColumn::Version) = QStringLiteral("3");
        cell(row, SnmpColumn::Community_String) = QStringLiteral("Tarvel");
        cell(row, SnmpColumn::OID) = QStringLiteral("1.3.6.1.4.1.99.") + n + QStringLiteral(".1");
        cell(row, SnmpColumn::Type) = QStringLiteral("Int");
        cell(row, SnmpColumn::Mode) = QStringLiteral("Get");
        cell(row, SnmpColumn::On_Change) = QStringLiteral("N");
        cell(row, SnmpColumn::On_Command) = QStringLiteral("N");
        cell(row, SnmpColumn::On_Timer) = QStringLiteral("Y");
        cell(row, SnmpColumn::Time) = QStringLiteral("1000");
        // Each rule reads two bytes (Number_Bytes), so positions step by two: rule 5 starts at 10.
        cell(row, SnmpColumn::Position) = QString::number(i * 2);
        cell(row, SnmpColumn::Number_Bytes) = QStringLiteral("2");
        cell(row, SnmpColumn::ConvertFrom) = QStringLiteral("Float * 10");
        cell(row, SnmpColumn::Cancel) = QStringLiteral("Y");
        cell(row, SnmpColumn::User) = QStringLiteral("operator-") + n + QStringLiteral("-ab");
        cell(row, SnmpColumn::Auth_Pass) = QStringLiteral("auth-phrase-") + n + QStringLiteral("x");
        cell(row, SnmpColumn::Priv_Pass) = QStringLiteral("priv-phrase-") + n + QStringLiteral("y");
        cell(row, SnmpColumn::Security_Level) = QStringLiteral("Auth Priv");
        cell(row, SnmpColumn::Auth_Mode) = QStringLiteral("SHA");
        cell(row, SnmpColumn::Priv_Mode) = QStringLiteral("AES");
        cell(row, SnmpColumn::Mnemonic) = QStringLiteral("Pump station sensor ") + n;
        rows.append(row);
    }
    return rows;
}

// Builds DeviceLimits::CanFramesPerDirection frames for either frame layout. firstByteColumn is
// the column of the first of the eight byte cells in that layout.
inline QList<RuleRow> canFrames(const RuleFileLayout& layout, int firstByteColumn)
{
    QList<RuleRow> rows;
    for (int i = 0; i < DeviceLimits::CanFramesPerDirection; ++i) {
        RuleRow row = layout.emptyRow();
        cell(row, CanColumn::Enable) = QStringLiteral("Y");
        // COB-IDs count up in hex from 0x100, so frame 20 gets "0x114". Odd frames are 29-bit and
        // even frames 11-bit.
        cell(row, CanColumn::COBID) = QStringLiteral("0x%1").arg(0x100 + i, 0, 16);
        cell(row, CanColumn::CAN_Type) = i % 2 ? CanType29Bit : CanType11Bit;
        cell(row, CanColumn::Dim) = QStringLiteral("8");
        for (int k = 0; k < 8; ++k)
            cell(row, firstByteColumn + k) = QString::number((i * 8 + k) % DeviceLimits::SendFramePositions);
        // The layout is told apart by address. Only the object sendFramesLayout() returns gets the
        // send columns; any other layout is filled as a receive layout.
        if (&layout == &sendFramesLayout()) {
            cell(row, SendColumn::OnChange) = QStringLiteral("Y");
            cell(row, SendColumn::OnCMD) = QStringLiteral("N");
            cell(row, SendColumn::OnTimer) = QStringLiteral("Y");
            cell(row, SendColumn::Time) = QStringLiteral("250");
        } else {
            cell(row, ReceiveColumn::TimeOut) = QStringLiteral("100");
        }
        // The cell at index columnCount() holds the frame's text, "Frame i".
        cell(row, layout.columnCount()) = QStringLiteral("Frame ") + QString::number(i);
        rows.append(row);
    }
    return rows;
}

// The project folder, written once for all benchmarks.
inline const QTemporaryDir& projectFolder()
{
    // Function-local statics make the folder and its files exist once per run. The lambda that
    // initialises `written` runs on the first call only, and later calls return the same folder.
    // QTemporaryDir removes the folder when it is destroyed at exit.
    static QTemporaryDir folder;
    static const bool written = [] {
        const ProjectFiles files = ProjectFiles::inFolder(folder.path());
        QDir(folder.path()).mkdir(QStringLiteral("bin"));
        // The && chain skips every write after the first one that fails, so ok tells whether all
        // four files were written.
        bool ok = writeCommParamsFile(files.parGen, CommParams{}).ok();
        ok = ok && writeRuleFile(files.snmpManager, snmpRules(), snmpRulesLayout()).ok();
        ok = ok && writeRuleFile(files.canReceive, canFrames(receiveFramesLayout(), ReceiveColumn::Byte1),
                                 receiveFramesLayout())
                       .ok();
        ok = ok &&
             writeRuleFile(files.canSend, canFrames(sendFramesLayout(), SendColumn::Byte1), sendFramesLayout()).ok();
        return ok;
    }();
    // Aborting the run is preferred to timing benchmarks on a half-written project.
    if (!written)
        std::abort();
    return folder;
}

} // namespace kalidor::bench
