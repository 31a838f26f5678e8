#pragma once

#include "app/LanguagePages.h"
#include "app/UpdateCheck.h"
#include "widgets/KalidorDialog.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace kalidor {

// Software Options: the language (six to a page, with their flags), internet access and the update
// check, and the two table options. A language switch applies at once to every window; the other
// choices are stored on OK.
class SoftOptionsDialog : public KalidorDialog {
    Q_OBJECT

public:
    SoftOptionsDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent = nullptr);

    void applyTexts() override;

    QStringList m_languages;
    int showPage = 1;
    QString m_languageInUse;

    void updateLanguagePage(int m_page);
    // "Selected language: NAME" and "Page P / N" in the texts of the language in use.
    void showLanguageLabels(const LanguagePage& page);
    void nextPageClicked(bool next);
    void LangClick(int slot);
    void updateCheckBoxChanged();
    void checkUpdateClicked();

    UpdateCheck& updateCheck() { return m_check; }

signals:
    // The user switched the language: every window takes the new texts.
    void languageSwitched();
    // The user clicked the link to the download page.
    void linkActivated(const QUrl& url);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadOnShow();
    void createLanguageList();
    void okClicked();
    void showCheckResult(bool newerVersion);

    UpdateCheck m_check;

    QTabWidget* PC_Options;
    QWidget* TS_Language;
    QWidget* TS_Con_Options;
    QWidget* TS_Soft_Settings;
    QLabel* L_Sel_Lang;
    QLabel* L_Page_Lang;
    std::array<QToolButton*, 6> L_L{};
    QPushButton* Btn_Prev;
    QPushButton* Btn_Next;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace kalidor
