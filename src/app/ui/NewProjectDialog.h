#pragma once

#include "widgets/KalidorDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalidor {

// Step 1, New Configuration: asks for a name and creates the project folder.
class NewProjectDialog : public KalidorDialog {
    Q_OBJECT

public:
    NewProjectDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClicked();

    QLabel* Label1;
    QLineEdit* E_New_Proj;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
