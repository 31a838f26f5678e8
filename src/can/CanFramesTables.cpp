#include "can/CanFramesTables.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "can/CobIdText.h"
#include "project/ProgramState.h"

namespace kalidor {

namespace {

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
        setCommonTexts(t, 1300);
        t.setButtonTexts(1302, 1323);
        t.deleteQuestionText = 1358;
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts, RowSource source) {
            return validateCanFrames(rows, CanDirection::Receive, texts, source);
        };
        t.cellHint = cobIdHint;
        t.saveQuestion = duplicateFramesQuestion;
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
        setCommonTexts(t, 1400);
        t.setButtonTexts(1402, 1425);
        t.deleteQuestionText = 1461;
        t.validate = [](const QList<RuleRow>& rows, const TextTable& texts, RowSource source) {
            return validateCanFrames(rows, CanDirection::Send, texts, source);
        };
        t.cellHint = cobIdHint;
        t.saveQuestion = duplicateFramesQuestion;
        return t;
    }();
    return table;
}

} // namespace kalidor
