#pragma once

#include "datamap/DataArrayMap.h"
#include "datamap/DataArraySource.h"
#include "widgets/KalidorDialog.h"

#include <functional>

class QLabel;
class QPoint;
class QListView;
class QPushButton;

namespace kalidor {

class DataArrayGrid;
class DataFindingsModel;

// The data array at a glance: every position coloured by its use, a legend with the counts, the
// findings beside the grid. Hovering a cell lists its writers and readers; selecting a finding
// marks its position; a double click on a cell or a finding opens the rule's dialog on its row
// (a menu offers the rules when several meet there), and the map is read again afterwards.
class DataArrayWindow : public KalidorDialog {
    Q_OBJECT

public:
    DataArrayWindow(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void applyTexts() override;
    // Reads the project's rule files again and shows what they say.
    void refresh();

    // Opens the dialog of a use's rule with the cursor on its row; set by the main window.
    std::function<void(const DataUse& use)> openUse;

    const DataArrayMap& map() const { return m_map; }
    DataArrayGrid& grid() const { return *m_grid; }
    QListView& findings() const { return *m_findings; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString useText(const DataUse& use) const;
    QString positionHint(int position) const;
    QString findingText(const DataFinding& finding) const;
    // Opens the one use, or offers a menu of them at `where` when there are several.
    void chooseUse(const QList<int>& uses, const QPoint& where);
    void activateUse(int use);

    DataArrayMap m_map;
    DataArrayGrid* m_grid;
    QList<QLabel*> m_legend; // one per state, in DataArrayMap::State order
    QLabel* L_Findings;
    DataFindingsModel* m_findingsModel;
    QListView* m_findings;
    DataArraySource m_source; // the rule files as last read
    QPushButton* Btn_Close;
};

} // namespace kalidor
