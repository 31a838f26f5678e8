#include "can/CanFrameFiles.h"

#include "device/DeviceLimits.h"
#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

using Kind = EditorKind;

const QString VersionComment = QStringLiteral("SW_VERSION = 1.000");

// The text entries of one table's columns: headers and hints, in column order.
struct ColumnTexts {
    QList<int> headers;
    QList<int> hints;
};

// Byte1 .. Byte8: "None", then the data-array positions a frame byte may name.
QList<RuleColumn> byteColumns(int positions)
{
    const QStringList items = numberedItems(positions, {QStringLiteral("None")});
    QList<RuleColumn> columns;
    for (int k = 1; k <= 8; ++k)
        columns.append({QStringLiteral("Byte%1").arg(k), {}, 0, 0, Kind::FixedList, items, QStringLiteral("None")});
    return columns;
}

// Puts the text entries into columns that have all else.
QList<RuleColumn> withTexts(QList<RuleColumn> columns, const ColumnTexts& texts)
{
    Q_ASSERT(texts.headers.size() == columns.size() && texts.hints.size() == columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        columns[i].headerText = texts.headers.at(i);
        columns[i].hintText = texts.hints.at(i);
    }
    return columns;
}

// The four columns both tables start with: Enable, COB-ID, type, dimension.
QList<RuleColumn> leadingColumns(const QString& typeWhenMissing)
{
    return {
        {QStringLiteral("Enable"), QStringLiteral("Y"), 0, 0, Kind::CheckBox},
        {QStringLiteral("COBID"), {}, 0, 0, Kind::Text, {}, QStringLiteral("0x18FF50E5")},
        {QStringLiteral("CAN_Type"), typeWhenMissing, 0, 0, Kind::FixedList, {CanType11Bit, CanType29Bit}},
        {QStringLiteral("Dim"), {}, 0, 0, Kind::Text, {}, QStringLiteral("8")},
    };
}

// A run of consecutive text entries.
QList<int> run(int first, int count)
{
    QList<int> entries;
    for (int i = 0; i < count; ++i)
        entries.append(first + i);
    return entries;
}

} // namespace

const RuleFileLayout& receiveFramesLayout()
{
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("Receive_Frames");
        l.versionComment = VersionComment;
        QList<RuleColumn> columns = leadingColumns(QString());
        columns.append(
            {QStringLiteral("TimeOut"), QStringLiteral("0"), 0, 0, Kind::Text, {}, QStringLiteral("100000")});
        columns += byteColumns(DeviceLimits::DataArrayPositions);
        columns.append({QStringLiteral("Mnemonic"), {}, 0, 0, Kind::Text, {}, QStringLiteral("Boiler temperature")});
        // Headers 1309..1322 and hints 1329..1343, in column order (1333 is no column's).
        QList<int> hints = run(1329, 4) + run(1334, 10);
        l.columns = withTexts(columns, {run(1309, 14), hints});
        l.keyColumn = CanColumn::COBID;
        l.tableRows = CanTableRows;
        return l;
    }();
    return layout;
}

const RuleFileLayout& sendFramesLayout()
{
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("Transmit_Frames");
        l.versionComment = VersionComment;
        QList<RuleColumn> columns = leadingColumns(CanType11Bit);
        columns.append({QStringLiteral("OnChange"), QStringLiteral("Y"), 0, 0, Kind::CheckBox});
        columns.append({QStringLiteral("OnCMD"), QStringLiteral("N"), 0, 0, Kind::CheckBox});
        columns.append({QStringLiteral("OnTimer"), QStringLiteral("N"), 0, 0, Kind::CheckBox});
        columns.append({QStringLiteral("Time"), {}, 0, 0, Kind::Text, {}, QStringLiteral("100000")});
        columns += byteColumns(DeviceLimits::SendFramePositions);
        columns.append({QStringLiteral("Mnemonic"), {}, 0, 0, Kind::Text, {}, QStringLiteral("Boiler temperature")});
        // The OnCMD column came later than the others: its texts are 1462 and 1463.
        const QList<int> headers = run(1409, 5) + QList<int>{1462} + run(1414, 11);
        const QList<int> hints = run(1431, 5) + QList<int>{1463} + run(1436, 11);
        l.columns = withTexts(columns, {headers, hints});
        l.keyColumn = CanColumn::COBID;
        l.tableRows = CanTableRows;
        // A timed frame stored without its period shows 0 ms; any other frame shows no period.
        l.completeLoadedRow = [](RuleRow& row, const QList<bool>& absent) {
            if (absent.at(SendColumn::Time - 1) && isYesExactly(cell(row, SendColumn::OnTimer)))
                cell(row, SendColumn::Time) = QStringLiteral("0");
        };
        return l;
    }();
    return layout;
}

} // namespace kalidor
