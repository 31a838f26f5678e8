/*
 * Describes how the receive and send CAN frame tables are stored as rule files: root element,
 * version comment, columns with their defaults and editors, key column, row count, and for sent
 * frames a fix-up of loaded rows. Both directions share the leading columns, the eight byte
 * columns and the mnemonic, and differ only in the timing columns between them. framesLayout
 * builds each direction's layout once and returns a reference that stays valid for the whole run.
 */
#include "can/CanFrameFiles.h"

#include "device/DeviceLimits.h"
#include "lang/TextId.h"
#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

using Kind = EditorKind;

// The columns of one direction's table, in the order of CanColumn, then of ReceiveColumn or
// SendColumn. Both tables number their texts alike, each in its own block.
QList<RuleColumn> frameColumns(CanDirection direction)
{
    const bool receive = direction == CanDirection::Receive;
    // The text entry of this direction's table.
    const auto text = [receive](int receiveEntry, int sendEntry) { return receive ? receiveEntry : sendEntry; };
    // Defaults for the check-box columns; the time sample only sets the width of a time column.
    const QString yes = QStringLiteral("Y");
    const QString no = QStringLiteral("N");
    const QString time = QStringLiteral("100000");

    // Fields not named here keep RuleColumn's defaults.
    QList<RuleColumn> columns{
        {.attribute = QStringLiteral("Enable"),
         .missingValue = yes,
         .header = text(TextId::ReceiveEnableHeader, TextId::SendEnableHeader),
         .hint = text(TextId::ReceiveEnableHint, TextId::SendEnableHint),
         .editor = Kind::CheckBox},
        {.attribute = QStringLiteral("COBID"),
         .header = text(TextId::ReceiveCobIdHeader, TextId::SendCobIdHeader),
         .hint = text(TextId::ReceiveCobIdHint, TextId::SendCobIdHint),
         .widthSample = QStringLiteral("0x18FF50E5")},
        // A sent frame stored without its type is an 11-bit one; a received one shows no type.
        {.attribute = QStringLiteral("CAN_Type"),
         .missingValue = receive ? QString() : CanType11Bit,
         .header = text(TextId::ReceiveTypeHeader, TextId::SendTypeHeader),
         .hint = text(TextId::ReceiveTypeHint, TextId::SendTypeHint),
         .editor = Kind::FixedList,
         .items = {CanType11Bit, CanType29Bit}},
        {.attribute = QStringLiteral("Dim"),
         .header = text(TextId::ReceiveDimHeader, TextId::SendDimHeader),
         .hint = text(TextId::ReceiveDimHint, TextId::SendDimHint),
         .widthSample = QStringLiteral("8")},
    };
    // These columns come after the four common ones and must stay in the order of ReceiveColumn or
    // SendColumn. Each belongs to one table only, so its text entries are named directly.
    if (receive) {
        columns.append({.attribute = QStringLiteral("TimeOut"),
                        .missingValue = QStringLiteral("0"),
                        .header = TextId::ReceiveTimeOutHeader,
                        .hint = TextId::ReceiveTimeOutHint,
                        .widthSample = time});
    } else {
        columns += {
            {.attribute = QStringLiteral("OnChange"),
             .missingValue = yes,
             .header = TextId::SendOnChangeHeader,
             .hint = TextId::SendOnChangeHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("OnCMD"),
             .missingValue = no,
             .header = TextId::SendOnCommandHeader,
             .hint = TextId::SendOnCommandHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("OnTimer"),
             .missingValue = no,
             .header = TextId::SendOnTimerHeader,
             .hint = TextId::SendOnTimerHint,
             .editor = Kind::CheckBox},
            {.attribute = QStringLiteral("Time"),
             .header = TextId::SendTimeHeader,
             .hint = TextId::SendTimeHint,
             .widthSample = time},
        };
    }
    // Byte1 .. Byte8: "None", then the data-array positions a frame byte may name.
    const QStringList positions = numberedItems(canPositionCount(direction), {QStringLiteral("None")});
    // The text entries for Byte1 .. Byte8 are taken by offset from Byte1: k = 2 gives the Byte3
    // entry, so the eight entries must be consecutive.
    for (int k = 0; k < 8; ++k) {
        columns.append({.attribute = QStringLiteral("Byte%1").arg(k + 1),
                        .header = text(TextId::ReceiveByte1Header, TextId::SendByte1Header) + k,
                        .hint = text(TextId::ReceiveByte1Hint, TextId::SendByte1Hint) + k,
                        .editor = Kind::FixedList,
                        .items = positions,
                        .widthSample = QStringLiteral("None")});
    }
    // The mnemonic is the last column in both tables.
    columns.append({.attribute = QStringLiteral("Mnemonic"),
                    .header = text(TextId::ReceiveMnemonicHeader, TextId::SendMnemonicHeader),
                    .hint = text(TextId::ReceiveMnemonicHint, TextId::SendMnemonicHint),
                    .widthSample = QStringLiteral("Boiler temperature")});
    return columns;
}

RuleFileLayout frameLayout(CanDirection direction)
{
    const bool receive = direction == CanDirection::Receive;
    RuleFileLayout l;
    l.rootElement = receive ? QStringLiteral("Receive_Frames") : QStringLiteral("Transmit_Frames");
    l.versionComment = QStringLiteral("SW_VERSION = 1.000");
    l.columns = frameColumns(direction);
    // In both directions the COB-ID column is the key column and the table holds CanTableRows
    // rows.
    l.keyColumn = CanColumn::COBID;
    l.tableRows = CanTableRows;
    // A timed frame stored without its period shows 0 ms; any other frame shows no period.
    if (!receive) {
        l.completeLoadedRow = [](RuleRow& row, const QList<bool>& absent) {
            // Acts only when the Time attribute was missing and OnTimer reads exactly as yes: a
            // row with OnTimer Y and no Time gets "0", while with OnTimer N its Time stays as
            // loaded.
            if (absent.at(SendColumn::Time - 1) && isYesExactly(cell(row, SendColumn::OnTimer)))
                cell(row, SendColumn::Time) = QStringLiteral("0");
        };
    }
    return l;
}

} // namespace

int canPositionCount(CanDirection direction)
{
    // Received frames may name any data-array position; sent frames have their own limit.
    return direction == CanDirection::Receive ? DeviceLimits::DataArrayPositions : DeviceLimits::SendFramePositions;
}

const RuleFileLayout& framesLayout(CanDirection direction)
{
    // Built on the first call, index 0 for receive and 1 for send; later calls return the same
    // objects.
    static const RuleFileLayout layouts[] = {frameLayout(CanDirection::Receive), frameLayout(CanDirection::Send)};
    return layouts[direction == CanDirection::Receive ? 0 : 1];
}

} // namespace kalidor
