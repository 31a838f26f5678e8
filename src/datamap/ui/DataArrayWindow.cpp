/*
 * Builds the data array dialog from a DataArrayGrid, a legend with one colour swatch and count per
 * state, and a DataFindingsModel list, all reading the single DataArrayMap held in m_map. Reading
 * goes through m_source, which rereads only the rule files that changed. refresh replaces the
 * contents of m_map and then re-applies the texts, so the counts and the finding list follow it.
 * Grid activation, finding activation and a menu choice all end in activateUse, which hands the
 * use to openUse and then reads the files again.
 */
#include "datamap/ui/DataArrayWindow.h"

#include "common/NumberRuns.h"
#include "datamap/DataMapText.h"
#include "datamap/ui/DataArrayGrid.h"
#include "datamap/ui/DataFindingsModel.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// Must equal the number of DataArrayMap states: the legend and stateAt cover the indices 0 to
// StateCount-1.
constexpr int StateCount = 6;

DataArrayMap::State stateAt(int index)
{
    // Relies on the enum's values being exactly these indices, in the order the legend shows them.
    return DataArrayMap::State(index);
}

} // namespace

DataArrayWindow::DataArrayWindow(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFDataArray"), state, messageBoxes, parent)
    , m_grid(new DataArrayGrid(this))
    , L_Findings(plainLabel(this))
    , m_findingsModel(new DataFindingsModel(this))
    , m_findings(new QListView(this))
    , Btn_Close(namedButton(QStringLiteral("Btn_Close")))
{
    // The grid and the model keep a pointer to m_map, so it must stay the same object; refresh
    // assigns into it rather than replacing it.
    m_grid->setMap(&m_map);
    m_grid->hint = [this](int position) { return positionHint(position); };
    connect(m_grid, &DataArrayGrid::positionActivated, this,
            [this](int position) { chooseUse(m_map.usesAt.at(position), QCursor::pos()); });

    auto* legend = new QGridLayout;
    for (int i = 0; i < StateCount; ++i) {
        auto* swatch = new QLabel(this);
        swatch->setFixedSize(DataArrayGrid::CellSize, DataArrayGrid::CellSize);
        swatch->setAutoFillBackground(true);
        QPalette colour = swatch->palette();
        colour.setColor(QPalette::Window, DataArrayGrid::colorOf(stateAt(i)));
        swatch->setPalette(colour);
        QLabel* label = plainLabel(this);
        label->setObjectName(QStringLiteral("L_Legend_%1").arg(i));
        m_legend.append(label);
        legend->addWidget(swatch, i, 0);
        legend->addWidget(label, i, 1);
    }
    L_Findings->setObjectName(QStringLiteral("L_Findings"));
    m_findings->setObjectName(QStringLiteral("LB_Findings"));
    m_findingsModel->lineOf = [this](const DataFinding& finding) { return findingText(finding); };
    m_findingsModel->setMap(&m_map);
    m_findings->setModel(m_findingsModel);
    m_findings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With one line height for all, the list measures no text it does not show.
    m_findings->setUniformItemSizes(true);
    // A line too long for the list keeps its start (the finding and the position) and gives itself
    // whole as its hint.
    m_findings->setTextElideMode(Qt::ElideRight);
    m_findings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_findings->setMinimumWidth(m_findings->fontMetrics().averageCharWidth() * 60);
    // Moving through the list only marks the finding's position on the grid; activating a finding
    // is what opens a rule.
    connect(m_findings->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid())
            m_grid->setCurrent(m_map.findings.at(index.row()).position);
    });
    connect(m_findings, &QListView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            chooseUse(m_map.findings.at(index.row()).uses,
                      m_findings->viewport()->mapToGlobal(m_findings->visualRect(index).bottomLeft()));
    });

    auto* side = new QVBoxLayout;
    side->addLayout(legend);
    side->addSpacing(8);
    side->addWidget(L_Findings);
    side->addWidget(m_findings, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 0, Qt::AlignTop);
    body->addLayout(side, 1);
    auto* content = new QVBoxLayout;
    content->addLayout(body, 1);
    layOutWithButtons(content, {Btn_Close});
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    applyTexts();
}

void DataArrayWindow::applyTexts()
{
    setCaptions(TextId::DataArrayCaption, TextId::DataArrayDescription);
    L_Findings->setText(text(TextId::DataFindings));
    Btn_Close->setText(text(TextId::DataClose));
    for (int i = 0; i < StateCount; ++i)
        m_legend.at(i)->setText(QStringLiteral("%1: %2").arg(text(TextId::DataFree + i)).arg(m_map.count(stateAt(i))));
    // Resetting the model makes the list ask for its lines again, so they come in the current
    // language and follow a new map.
    m_findingsModel->setMap(&m_map);
}

void DataArrayWindow::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    // Shown again on unchanged files, the map read last time still holds.
    if (m_source.changedSince(ProjectFiles::inFolder(state().projectFolder)))
        refresh();
}

void DataArrayWindow::refresh()
{
    const Result<DataArrayMap> read = m_source.read(ProjectFiles::inFolder(state().projectFolder));
    // A failed read shows an empty map rather than the previous one. The current cell is cleared
    // because the old position may no longer mean anything.
    m_map = read ? read.value() : DataArrayMap();
    m_grid->setCurrent(-1);
    applyTexts();
    m_grid->update();
    if (!read)
        messageBoxes().error(this, read.error());
}

QString DataArrayWindow::useText(const DataUse& use) const
{
    // "SNMP Manager, row 3: Get 10..13 (boiler)" in the current language.
    // A frame byte names its position in the hint already; an SNMP value gives its range.
    QString what = use.what;
    if (use.table == RuleTable::Snmp)
        what += u' ' + runText(use.first, use.last);
    QString line = text(tableCaptionText(use.table)) + text(TextId::DataRow) + QString::number(use.row) +
                   QStringLiteral(": ") + what;
    if (!use.mnemonic.isEmpty())
        line += QStringLiteral(" (%1)").arg(use.mnemonic);
    return line;
}

QString DataArrayWindow::positionHint(int position) const
{
    QStringList written;
    QStringList read;
    for (const int use : m_map.usesAt.at(position))
        (m_map.uses.at(use).kind == DataUse::Kind::Write ? written : read).append(useText(m_map.uses.at(use)));
    QString hint = text(TextId::DataPosition) + QString::number(position);
    if (!written.isEmpty())
        hint += u'\n' + text(TextId::DataWrittenBy) + QStringLiteral("\n  ") + written.join(QStringLiteral("\n  "));
    if (!read.isEmpty())
        hint += u'\n' + text(TextId::DataReadBy) + QStringLiteral("\n  ") + read.join(QStringLiteral("\n  "));
    return hint;
}

QString DataArrayWindow::findingText(const DataFinding& finding) const
{
    // Any kind other than conflict and unfed read gets the past-the-end text.
    const int kind = finding.kind == DataFinding::Kind::Conflict    ? TextId::DataConflictAt
                     : finding.kind == DataFinding::Kind::UnfedRead ? TextId::DataUnfedReadAt
                                                                    : TextId::DataPastEndAt;
    QStringList uses;
    for (const int use : finding.uses)
        uses.append(useText(m_map.uses.at(use)));
    return text(kind) + QString::number(finding.position) + QStringLiteral(": ") + uses.join(QStringLiteral("; "));
}

void DataArrayWindow::chooseUse(const QList<int>& uses, const QPoint& where)
{
    // A single use opens at once without a menu; an empty list does nothing.
    if (uses.size() == 1) {
        activateUse(uses.first());
        return;
    }
    if (uses.isEmpty())
        return;
    // Several rules meet here: the user picks the one to open.
    QMenu choice(this);
    choice.setObjectName(QStringLiteral("PM_Uses"));
    for (const int use : uses)
        choice.addAction(useText(m_map.uses.at(use)))->setData(use);
    if (const QAction* chosen = choice.exec(where))
        activateUse(chosen->data().toInt());
}

void DataArrayWindow::activateUse(int use)
{
    // If the main window has not set openUse, an activation does nothing and the map is not
    // reread.
    if (!openUse)
        return;
    openUse(m_map.uses.at(use));
    // The rule may have changed.
    refresh();
}

} // namespace kalidor
