#pragma once

#include "widgets/LanguageAware.h"

#include <QDialog>
#include <QList>

#include <utility>

class QLabel;
class QPushButton;

namespace kalidor {

class LinkOpener;
struct ProgramState;

// The About box: the software's name, code, version, manual and the loaded language file's
// version, and the way to the maker's home page. Its captions follow the language.
class AboutBox : public QDialog, public LanguageAware {
    Q_OBJECT

public:
    AboutBox(const ProgramState& state, LinkOpener& links, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadOnShow();
    void makerLinkClicked();

    const ProgramState& m_state;
    LinkOpener& m_links;
    QLabel* Image2;
    QLabel* Label2;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label12;
    QLabel* Label7;
    QLabel* Label4;
    QLabel* L_Data_Folder;                     // where the projects and settings are kept
    QList<std::pair<QLabel*, int>> m_captions; // caption labels and their text entries
    QPushButton* m_ok;
};

} // namespace kalidor
