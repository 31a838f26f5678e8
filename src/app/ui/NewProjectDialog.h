#pragma once

#include "ui/KalidorDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalidor {

// Step 1, New Configuration: asks for a name and creates the project folder.
class TFNew_Project : public KalidorDialog {
    Q_OBJECT

public:
    TFNew_Project(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void Set_Lang() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Btn_OKClick();

    QLabel* Label1;
    QLineEdit* E_New_Proj;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
