#pragma once

#include <QDialog>

class QLabel;

namespace kalidor {

class LinkOpener;
struct ProgramState;

// The About box: the software's name, code, version, manual and the loaded language file's
// version, and the way to the maker's home page. Its captions are fixed English texts.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(const ProgramState& state, LinkOpener& links, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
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
    QLabel* L_Data_Folder; // where the projects and settings are kept
};

} // namespace kalidor
