#pragma once

#include "widgets/KalidorDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace kalidor {

// Step 1, Open Configuration: lists the project folders and returns the chosen one.
class OpenConfDialog : public KalidorDialog {
    Q_OBJECT

public:
    OpenConfDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void applyTexts() override;

    // The project chosen in the dialog; empty when the list was empty.
    QString Name_Conf;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList SL;
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
