#pragma once

#include "ui/KalidorDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace kalidor {

// Step 1, Open Configuration: lists the project folders and returns the chosen one.
class TFOpenConf : public KalidorDialog {
    Q_OBJECT

public:
    TFOpenConf(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void Set_Lang() override;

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
