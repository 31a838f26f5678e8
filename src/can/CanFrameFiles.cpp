#include "can/CanFrameFiles.h"

#include "tables/CheckBoxText.h"

namespace kalidor {

namespace {

const QString VersionComment = QStringLiteral("SW_VERSION = 1.000");

QStringList byteAttributes()
{
    QStringList names;
    for (int k = 1; k <= 8; ++k)
        names.append(QStringLiteral("Byte%1").arg(k));
    return names;
}

} // namespace

const RuleFileLayout& receiveFramesLayout()
{
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("Receive_Frames");
        l.versionComment = VersionComment;
        l.attributes = QStringList{QStringLiteral("Enable"), QStringLiteral("COBID"), QStringLiteral("CAN_Type"),
                                   QStringLiteral("Dim"), QStringLiteral("TimeOut")} +
                       byteAttributes() + QStringList{QStringLiteral("Mnemonic")};
        l.missingValues = QStringList(ReceiveColumn::Count);
        l.missingValues[CanColumn::Enable - 1] = QStringLiteral("Y");
        l.missingValues[ReceiveColumn::TimeOut - 1] = QStringLiteral("0");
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
        l.attributes = QStringList{QStringLiteral("Enable"),  QStringLiteral("COBID"),    QStringLiteral("CAN_Type"),
                                   QStringLiteral("Dim"),     QStringLiteral("OnChange"), QStringLiteral("OnCMD"),
                                   QStringLiteral("OnTimer"), QStringLiteral("Time")} +
                       byteAttributes() + QStringList{QStringLiteral("Mnemonic")};
        l.missingValues = QStringList(SendColumn::Count);
        l.missingValues[CanColumn::Enable - 1] = QStringLiteral("Y");
        l.missingValues[CanColumn::CAN_Type - 1] = CanType11Bit;
        l.missingValues[SendColumn::OnChange - 1] = QStringLiteral("Y");
        l.missingValues[SendColumn::OnCMD - 1] = QStringLiteral("N");
        l.missingValues[SendColumn::OnTimer - 1] = QStringLiteral("N");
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
