// The rule table model and the row operations the three rule dialogs share, on a small table.
#include "tables/RuleTableModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace kalidor;

namespace {

// Every table has this many rows, whatever is loaded. Tests that load fewer rows check the unused
// rest.
constexpr int Rows = 12;

const RuleFileLayout& smallLayout()
{
    // Unlike the CSV tests' layout, this one sets keyColumn, and no column has a second-field
    // value.
    static const RuleFileLayout layout = [] {
        RuleFileLayout l;
        l.rootElement = QStringLiteral("Small");
        l.columns = {
            {QStringLiteral("Enable"), {}, 1, 11, EditorKind::CheckBox},
            {QStringLiteral("Key"), {}, 2, 12, EditorKind::Text},
            {QStringLiteral("Kind"), {}, 3, 13, EditorKind::FixedList, {QStringLiteral("A"), QStringLiteral("B")}},
            {QStringLiteral("Flag"), {}, 4, 14, EditorKind::CheckBox},
            {QStringLiteral("Note"), {}, 5, 15, EditorKind::Text}};
        // The Key column. keys() reads the same column of the model.
        l.keyColumn = 2;
        l.tableRows = Rows;
        return l;
    }();
    return layout;
}

// Only the layout is set; each test's model is built from this description.
const RuleTableDescription& smallTable()
{
    static const RuleTableDescription table = [] {
        RuleTableDescription t;
        t.layout = &smallLayout();
        return t;
    }();
    return table;
}

// Kind and Flag are fixed at A and N. Only the key, the note and Enable vary.
RuleRow row(const QString& key, const QString& note = QString(), const QString& enable = QStringLiteral("Y"))
{
    return {enable, key, QStringLiteral("A"), QStringLiteral("N"), note};
}

// Rows 1..count in use, keyed "k1", "k2", ...
QList<RuleRow> usedRows(int count)
{
    QList<RuleRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(row(QStringLiteral("k%1").arg(i)));
    return rows;
}

// Model column 0 holds row numbers, so model column 2 is the Key. In these tests lastRow() gives
// Rows, as insertDropsTheLastRow shows, so the list covers unused rows too.
QStringList keys(const RuleTableModel& model)
{
    QStringList result;
    for (int r = 1; r <= model.lastRow(); ++r)
        result.append(model.cellText(r, 2));
    return result;
}

} // namespace

class TestRuleTableModel : public QObject {
    Q_OBJECT

private slots:
    void modelTester()
    {
        RuleTableModel model(smallTable());
        // Checks the model's signals and indexes through every call below, and reports any breach
        // as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.load(usedRows(5));
        model.insertTableRow(2, true);
        model.deleteTableRow(4);
        // Model column 4 is Flag, a check box; model column 5 is Note.
        QVERIFY(model.setData(model.index(0, 4), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.setData(model.index(1, 5), QStringLiteral("typed")));
        // Six titles, one for the row-number column, and five hints, one per layout column.
        model.setHeaderTexts({"N", "E", "K", "T", "F", "M"}, {"e", "k", "t", "f", "m"});
    }

    void freshTableIsEnabledAndNumbered()
    {
        RuleTableModel model(smallTable());
        model.load(usedRows(2));
        // Row count is Rows even though only two rows were loaded; the six columns are the row
        // number plus the five layout columns.
        QCOMPARE(model.rowCount(), Rows);
        QCOMPARE(model.columnCount(), 6);
        for (int r = 1; r <= Rows; ++r) {
            QCOMPARE(model.data(model.index(r - 1, 0)).toString(), QString::number(r));
            // Every row shows Enable Y, the ten rows not loaded included.
            QCOMPARE(model.cellText(r, 1), QStringLiteral("Y"));
        }
        QCOMPARE(model.cellText(3, 2), QString());
        QCOMPARE(model.data(model.index(0, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        // The row-number column cannot be edited, check-box columns are checkable, and text
        // columns are editable.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    }

    void checkBoxStoresYAndN()
    {
        RuleTableModel model(smallTable());
        model.load({row(QStringLiteral("k1"))});
        // A check box is kept as the text Y or N, not as a check state.
        QVERIFY(model.setData(model.index(0, 4), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.cellText(1, 4), QStringLiteral("Y"));
        QVERIFY(model.setData(model.index(0, 4), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(model.cellText(1, 4), QStringLiteral("N"));
        model.setCellText(1, 4, QString()); // an empty check-box cell shows cleared
        QCOMPARE(model.data(model.index(0, 4), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    }

    void editsAreReportedOnce()
    {
        RuleTableModel model(smallTable());
        model.load({row(QStringLiteral("k1"))});
        QList<QStringList> edits;
        // Records every cellEdited signal as its row, column, old text and new text.
        connect(&model, &RuleTableModel::cellEdited, this,
                [&](int r, int c, const QString& before, const QString& after) {
                    edits.append({QString::number(r), QString::number(c), before, after});
                });
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("new key")));
        // The same value again changes nothing, so no signal.
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("new key"))); // no change, no report
        // setCellText changes the cell without signalling, so only the first setData is recorded.
        model.setCellText(1, 5, QStringLiteral("by undo"));                   // not the user's edit
        QCOMPARE(edits, (QList<QStringList>{{"1", "2", "k1", "new key"}}));
    }

    void insertMovesRowsDownAndEnablesTheNewRow()
    {
        RuleTableModel model(smallTable());
        model.load(usedRows(10));
        // Inserting at row 5 with Enable set pushes k5..k10 down one row and leaves row 5 holding
        // only Y.
        model.insertTableRow(5, true);
        QCOMPARE(keys(model).mid(0, 11),
                 (QStringList{"k1", "k2", "k3", "k4", "", "k5", "k6", "k7", "k8", "k9", "k10"}));
        // rowRange is one-based and includes both ends, so (5, 5) is the new row alone.
        QCOMPARE(model.rowRange(5, 5).first(), (RuleRow{"Y", "", "", "", ""}));
        // Model row 5 is table row 6. The number column still reads 6: numbers belong to
        // positions, not to rows.
        QCOMPARE(model.data(model.index(5, 0)).toString(), QStringLiteral("6")); // numbers stay
    }

    void insertDropsTheLastRow()
    {
        RuleTableModel model(smallTable());
        model.load(usedRows(Rows));
        QVERIFY(model.rowHasContent(Rows));
        // With every row in use, inserting at the last row drops k12 from the table. The new blank
        // takes row 12 and k11 stays in row 11.
        model.insertTableRow(Rows, true);
        QCOMPARE(keys(model).last(), QString());
        QCOMPARE(keys(model).at(Rows - 2), QStringLiteral("k11"));
        model.load(usedRows(Rows));
        // With false, the new row's Enable stays empty, and k12 is pushed off the end.
        model.insertTableRow(1, false);
        QCOMPARE(model.cellText(1, 1), QString());
        QVERIFY(!keys(model).contains(QStringLiteral("k12")));
    }

    void deleteMovesRowsUpAndEmptiesTheLastOne()
    {
        RuleTableModel model(smallTable());
        model.load(usedRows(Rows));
        // Deleting row 3 pulls every later row up one. The last row becomes fully empty, Enable
        // included, unlike a fresh table's rows.
        model.deleteTableRow(3);
        QCOMPARE(keys(model).mid(0, 3), (QStringList{"k1", "k2", "k4"}));
        QCOMPARE(model.rowRange(Rows, Rows).first(), (RuleRow{"", "", "", "", ""})); // Enable too
        // k12 moved up from row 12 to row 11.
        QCOMPARE(model.cellText(Rows - 1, 2), QStringLiteral("k12"));
    }

    void pasteChecks_data()
    {
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QStringList>("clipboard");
        QTest::addColumn<RuleRow>("target");
        QTest::addColumn<int>("check");
        const QStringList good = row(QStringLiteral("copied"));
        using Check = RuleTableModel::PasteCheck;
        // The check results are compared as ints.
        QTest::newRow("nothing copied") << false << good << RuleRow{"Y", "", "", "", ""} << int(Check::NotCopied);
        // A clipboard of two cells does not fit a five-column table.
        QTest::newRow("clipboard of another table")
            << true << QStringList{"Y", "x"} << RuleRow{"Y", "", "", "", ""} << int(Check::WrongClipboard);
        // A blank key and check boxes alone leave the row free for a paste.
        QTest::newRow("fresh row: only check boxes filled")
            << true << good << RuleRow{"Y", " ", "", "Y", ""} << int(Check::Ready);
        QTest::newRow("key in use") << true << good << row(QStringLiteral("k")) << int(Check::RowInUse);
        // A note alone marks the row as in use, even with both check boxes at N.
        QTest::newRow("only a note") << true << good << RuleRow{"N", "", "", "N", "note"} << int(Check::RowInUse);
    }
    void pasteChecks()
    {
        QFETCH(bool, copied);
        QFETCH(QStringList, clipboard);
        QFETCH(RuleRow, target);
        QFETCH(int, check);
        RuleTableModel model(smallTable());
        model.load({target});
        // Checks a paste into row 1, the only row loaded.
        QCOMPARE(int(model.checkPaste(1, copied, clipboard)), check);
    }

    void copyThenPasteKeepsTheClipboard()
    {
        RuleTableModel model(smallTable());
        model.load({row(QStringLiteral("k1"), QStringLiteral("note"), QStringLiteral("N"))});
        QStringList clipboard{QStringLiteral("old")};
        // Copying overwrites the clipboard's earlier content with row 1's five cells.
        model.copyTableRow(1, clipboard);
        QCOMPARE(clipboard, (QStringList{"N", "k1", "A", "N", "note"}));
        // Pasting twice must leave the clipboard as it was, so one copy can fill several rows.
        model.pasteTableRow(4, clipboard);
        model.pasteTableRow(5, clipboard);
        QCOMPARE(model.rowRange(4, 5), (QList<RuleRow>{clipboard, clipboard}));
        QCOMPARE(clipboard.size(), 5);
    }

    void enterWalk_data()
    {
        QTest::addColumn<TableCell>("from");
        QTest::addColumn<TableCell>("to");
        QTest::newRow("next column") << TableCell{3, 2} << TableCell{3, 3};
        QTest::newRow("last column to the next row") << TableCell{3, 5} << TableCell{4, 1};
        QTest::newRow("last cell wraps to row 1 column 1") << TableCell{Rows, 5} << TableCell{1, 1};
        QTest::newRow("row-number column stays") << TableCell{3, 0} << TableCell{3, 0};
    }
    void enterWalk()
    {
        QFETCH(TableCell, from);
        QFETCH(TableCell, to);
        // Arguments: the cell, the table's rows and the last column. Enter moves right, wraps to
        // column 1 of the next row, and goes from the last cell back to row 1, column 1; the
        // row-number column does not move.
        QCOMPARE(enterJump(from, Rows, 5), to);
    }

    void headerHints()
    {
        RuleTableModel model(smallTable());
        // Hint i belongs to model column i + 1, so "k" is the Key column's tooltip. The blank hint
        // " " for Kind gives no tooltip at all.
        model.setHeaderTexts({"N", "Enable", "Key", "Kind", "Flag", "Note"}, {"e", "k", " ", "f", "m"});
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Key"));
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("k"));
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!model.headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid()); // a blank hint
        QVERIFY(!model.data(model.index(0, 2), Qt::ToolTipRole).isValid());       // cells have none
    }
};

// No application object is created; the model tests run without one.
QTEST_APPLESS_MAIN(TestRuleTableModel)
#include "tst_ruletablemodel.moc"
