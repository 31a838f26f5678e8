#pragma once

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "snmp/SnmpRulesFile.h"

// Rows that pass validation, for tests to start from and change one cell at a time.

// An enabled version-2 Get rule on a timer: community "public", 2 bytes at position 0.
inline kalidor::RuleRow validSnmpRule(const QString& ip = QStringLiteral("192.168.1.125"),
                                      const QString& oid = QStringLiteral("1.3.6.1.2.1.1.5.0"))
{
    using namespace kalidor;
    RuleRow row = snmpRulesLayout().emptyRow();
    cell(row, SnmpColumn::Enable) = QStringLiteral("Y");
    cell(row, SnmpColumn::IP_Address) = ip;
    cell(row, SnmpColumn::Version) = QStringLiteral("2");
    cell(row, SnmpColumn::Community_String) = QStringLiteral("public");
    cell(row, SnmpColumn::OID) = oid;
    cell(row, SnmpColumn::Type) = QStringLiteral("Int");
    cell(row, SnmpColumn::Mode) = QStringLiteral("Get");
    cell(row, SnmpColumn::On_Timer) = QStringLiteral("Y");
    cell(row, SnmpColumn::Time) = QStringLiteral("1000");
    cell(row, SnmpColumn::Position) = QStringLiteral("0");
    cell(row, SnmpColumn::Number_Bytes) = QStringLiteral("2");
    cell(row, SnmpColumn::ConvertFrom) = QStringLiteral("None");
    return row;
}

// An enabled 11-bit frame of two bytes: received with no time-out and byte 1 at position 10, or
// sent every 100 ms from position 10.
inline kalidor::RuleRow validCanFrame(kalidor::CanDirection direction, const QString& cobId = QStringLiteral("0x181"))
{
    using namespace kalidor;
    const bool send = direction == CanDirection::Send;
    RuleRow row = (send ? sendFramesLayout() : receiveFramesLayout()).emptyRow();
    cell(row, CanColumn::Enable) = QStringLiteral("Y");
    cell(row, CanColumn::COBID) = cobId;
    cell(row, CanColumn::CAN_Type) = CanType11Bit;
    cell(row, CanColumn::Dim) = QStringLiteral("2");
    if (send) {
        cell(row, SendColumn::OnChange) = QStringLiteral("N");
        cell(row, SendColumn::OnCMD) = QStringLiteral("N");
        cell(row, SendColumn::OnTimer) = QStringLiteral("Y");
        cell(row, SendColumn::Time) = QStringLiteral("100");
        cell(row, SendColumn::Byte1) = QStringLiteral("10");
    } else {
        cell(row, ReceiveColumn::TimeOut) = QStringLiteral("0");
        cell(row, ReceiveColumn::Byte1) = QStringLiteral("10");
        cell(row, ReceiveColumn::Byte1 + 1) = QStringLiteral("None");
    }
    return row;
}
