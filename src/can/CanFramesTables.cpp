#include "can/CanFramesTables.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "can/CobIdText.h"
#include "project/ProgramState.h"

namespace kalidor {

namespace {

using Kind = EditorKind;

// The columns both frame tables start with: Enable, COB-ID, type, dimension. `headers` and
// `hints` are the text entries of these four columns.
QList<RuleColumn> leadingColumns(const int (&headers)[4], const int (&hints)[4])
{
    return {
        {headers[0], hints[0], Kind::CheckBox, {}, 50},
        {headers[1], hints[1], Kind::Text, {}, 80, QStringLiteral("0x18FF50E5")},
        {headers[2], hints[2], Kind::FixedList, {CanType11Bit, CanType29Bit}, 110},
        {headers[3], hints[3], Kind::Text, {}, 70},
    };
}

// Byte1 .. Byte8: "None", then the data-array positions a frame byte may name.
QList<RuleColumn> byteColumns(int firstHeader, int firstHint, CanDirection direction)
{
    const QStringList positions = numberedItems(canPositionCount(direction), {QStringLiteral("None")});
    QList<RuleColumn> columns;
    for (int k = 0; k < 8; ++k)
        columns.append({firstHeader + k, firstHint + k, Kind::FixedList, positions, 60});
    return columns;
}

void setCommonTexts(RuleTableDescription& t, int block)
{
    t.numberHeaderText = block + 8;
    t.captionText = block;
    t.descriptionText = block + 1;
}

// The COB-ID cell tells its value in both bases and whether it fits 11 bits.
QString cobIdHint(const RuleRow& row, int column, const TextTable& texts)
{
    return column == CanColumn::COBID ? cobIdDescription(cell(row, column), texts) : QString();
}

} // namespace

const RuleTableDescription& receiveFramesTable()
{
    static const RuleTableDescription table = [] {
        RuleTableDescription t;
        t.dialogName = QStringLiteral("TFReceiveCAN");
        t.tableName = QStringLiteral("ACG_CAN_Receive");
        t.layout = &receiveFramesLayout();
        t.file = &ProgramState::receiveFramesFile;
        t.columns = leadingColumns({1309, 1310, 1311, 1312}, {1329, 1330, 1331, 1332});
        t.columns.append({1313, 1334, Kind::Text, {}, 70});
        t.columns += byteColumns(1314, 1335, CanDirection::Receive);
        t.columns.append({1322, 1343, Kind::Text, {}, 120});
        setCommonTexts(t, 1300);
        t.setButtonTexts(1302, 1323);
        t.deleteQuestionText = 1358;
        t.clientSize = QSize(1010, 337);
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts) {
            return validateCanFrames(rows, CanDirection::Receive, texts);
        };
        t.cellHint = cobIdHint;
        return t;
    }();
    return table;
}

const RuleTableDescription& sendFramesTable()
{
    static const RuleTableDescription table = [] {
        RuleTableDescription t;
        t.dialogName = QStringLiteral("TFTransmitCAN");
        t.tableName = QStringLiteral("ACG_CAN_Transmit");
        t.layout = &sendFramesLayout();
        t.file = &ProgramState::sendFramesFile;
        t.columns = leadingColumns({1409, 1410, 1411, 1412}, {1431, 1432, 1433, 1434});
        t.columns.append({1413, 1435, Kind::CheckBox, {}, 75});
        t.columns.append({1462, 1463, Kind::CheckBox, {}, 60});
        t.columns.append({1414, 1436, Kind::CheckBox, {}, 65});
        t.columns.append({1415, 1437, Kind::Text, {}, 70});
        t.columns += byteColumns(1416, 1438, CanDirection::Send);
        t.columns.append({1424, 1446, Kind::Text, {}, 120});
        setCommonTexts(t, 1400);
        t.setButtonTexts(1402, 1425);
        t.deleteQuestionText = 1461;
        t.clientSize = QSize(1100, 337);
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts) {
            return validateCanFrames(rows, CanDirection::Send, texts);
        };
        t.cellHint = cobIdHint;
        return t;
    }();
    return table;
}

} // namespace kalidor
