/*
 * Builds the rule-table descriptions that the generic table dialog uses for the two CAN frame
 * tables: dialog and table names, file layout, the ProgramState member holding the file, texts,
 * validation, the COB-ID cell hint and the duplicate check before saving. Both descriptions are
 * built once, on the first call of framesTable, and then shared.
 */
#include "can/CanFramesTables.h"

#include "can/CanFrameFiles.h"
#include "can/CanValidation.h"
#include "can/CobIdText.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"

namespace kalidor {

namespace {

// The COB-ID cell tells its value in both bases and whether it fits 11 bits.
QString cobIdHint(const RuleRow& row, int column, const TextTable& texts)
{
    return column == CanColumn::COBID ? cobIdDescription(cell(row, column), texts) : QString();
}

RuleTableDescription frameTable(CanDirection direction)
{
    const bool receive = direction == CanDirection::Receive;
    // The text entry of this direction's dialog.
    const auto text = [receive](int receiveEntry, int sendEntry) { return receive ? receiveEntry : sendEntry; };
    RuleTableDescription t;
    t.dialogName = receive ? QStringLiteral("TFReceiveCAN") : QStringLiteral("TFTransmitCAN");
    t.tableName = receive ? QStringLiteral("ACG_CAN_Receive") : QStringLiteral("ACG_CAN_Transmit");
    t.layout = &framesLayout(direction);
    t.file = receive ? &ProgramState::receiveFramesFile : &ProgramState::sendFramesFile;
    t.numberHeaderText = text(TextId::ReceiveNumberHeader, TextId::SendNumberHeader);
    t.captionText = text(TextId::ReceiveCaption, TextId::SendCaption);
    t.descriptionText = text(TextId::ReceiveDescription, TextId::SendDescription);
    t.setButtonTexts(text(TextId::ReceiveOk, TextId::SendOk), text(TextId::ReceiveOkHint, TextId::SendOkHint));
    t.deleteQuestionText = text(TextId::ReceiveDeleteQuestion, TextId::SendDeleteQuestion);
    // The lambda captures the direction, so a validate call, which takes no direction, still
    // checks this table's columns.
    t.validate = [direction](const QList<RuleRow>& rows, const TextTable& texts, RowSource source) {
        return validateCanFrames(rows, direction, texts, source);
    };
    t.cellHint = cobIdHint;
    t.saveQuestion = duplicateFramesQuestion;
    return t;
}

} // namespace

const RuleTableDescription& framesTable(CanDirection direction)
{
    // A function-local static is built on first use with thread-safe initialisation, and the
    // references returned stay valid for the rest of the program.
    static const RuleTableDescription tables[] = {frameTable(CanDirection::Receive), frameTable(CanDirection::Send)};
    return tables[direction == CanDirection::Receive ? 0 : 1];
}

} // namespace kalidor
