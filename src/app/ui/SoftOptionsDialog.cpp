/*
 * Edits the program options on three tabs: language, internet access with the update check, and
 * two table options. Each showing reloads every control from ProgramState, so a cancelled change
 * is dropped, and OK writes the controls back. A language choice is loaded at once and announced
 * through languageSwitched, while the stored languageName is put back until OK. The Check now
 * button runs this dialog's own UpdateCheck, whose finished signal fills the result label.
 */
#include "app/ui/SoftOptionsDialog.h"

#include "app/LanguagePages.h"
#include "app/MakerLinks.h"
#include "lang/TextId.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"
#include "widgets/LinkOpener.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// The client size given to fitToContent, and the side of the flag icons in pixels.
constexpr QSize ClientSize(509, 373);
constexpr int FlagSize = 48;

} // namespace

SoftOptionsDialog::SoftOptionsDialog(ProgramState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : KalidorDialog(QStringLiteral("TFSoftOptions"), state, messageBoxes, parent)
    , m_check(updateCheckUrl(makerSite(), state.softwareCode))
    , PC_Options(new QTabWidget(this))
    , TS_Language(new QWidget)
    , TS_Con_Options(new QWidget)
    , TS_Soft_Settings(new QWidget)
    , L_Sel_Lang(plainLabel(TS_Language))
    , L_Page_Lang(plainLabel(TS_Language))
    , Btn_Prev(new QPushButton(TS_Language))
    , Btn_Next(new QPushButton(TS_Language))
    , CB_En_Con(new QCheckBox(TS_Con_Options))
    , CB_Update(new QCheckBox(TS_Con_Options))
    , Btn_Check_Update(new QPushButton(TS_Con_Options))
    , LL_Check_Update(new QLabel(TS_Con_Options))
    , CB_Soft_Set_Jump_Table(new QCheckBox(TS_Soft_Settings))
    , CB_DoubleClick_Auto_Size(new QCheckBox(TS_Soft_Settings))
    , Btn_OK(namedButton(QStringLiteral("Btn_OK")))
    , Btn_Cancel(namedButton(QStringLiteral("Btn_Cancel")))
{
    const std::pair<QObject*, const char*> names[] = {
        {PC_Options, "PC_Options"},
        {TS_Language, "TS_Language"},
        {TS_Con_Options, "TS_Con_Options"},
        {TS_Soft_Settings, "TS_Soft_Settings"},
        {L_Sel_Lang, "L_Sel_Lang"},
        {L_Page_Lang, "L_Page_Lang"},
        {Btn_Prev, "Btn_Prev"},
        {Btn_Next, "Btn_Next"},
        {CB_En_Con, "CB_En_Con"},
        {CB_Update, "CB_Update"},
        {Btn_Check_Update, "Btn_Check_Update"},
        {LL_Check_Update, "LL_Check_Update"},
        {CB_Soft_Set_Jump_Table, "CB_Soft_Set_Jump_Table"},
        {CB_DoubleClick_Auto_Size, "CB_DoubleClick_Auto_Size"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QString::fromLatin1(name));

    // The language page: the chosen language, six flags in two columns, the page and its arrows.
    auto* flags = new QGridLayout;
    // Slot k goes to row k % 3 and column k / 3: k = 4 is row 1 of the second column. L_L holds
    // six buttons, so Slots must not exceed six.
    for (int k = 0; k < LanguagePage::Slots; ++k) {
        auto* slot = new QToolButton(TS_Language);
        slot->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        slot->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        slot->setIconSize(QSize(FlagSize, FlagSize));
        slot->setAutoRaise(true);
        slot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Slots are reported 1-based, as LangClick expects.
        connect(slot, &QToolButton::clicked, this, [this, k] { LangClick(k + 1); });
        L_L[std::size_t(k)] = slot;
        flags->addWidget(slot, k % 3, k / 3);
    }
    auto* pageLine = new QHBoxLayout;
    pageLine->addWidget(Btn_Prev);
    pageLine->addStretch(1);
    pageLine->addWidget(L_Page_Lang);
    pageLine->addStretch(1);
    pageLine->addWidget(Btn_Next);
    auto* language = new QVBoxLayout(TS_Language);
    language->addWidget(L_Sel_Lang);
    language->addLayout(flags);
    language->addStretch(1);
    language->addLayout(pageLine);
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { nextPageClicked(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { nextPageClicked(true); });

    // The connection page: internet access, the update check under it, a check at once.
    auto* connection = new QVBoxLayout(TS_Con_Options);
    connection->addWidget(CB_En_Con);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(24);
    indented->addWidget(CB_Update);
    connection->addLayout(indented);
    connection->addSpacing(12);
    connection->addWidget(Btn_Check_Update, 0, Qt::AlignLeft);
    connection->addWidget(LL_Check_Update);
    connection->addStretch(1);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Whatever the link's target in the text, activating it sends the download page.
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this] { emit linkActivated(makerDownloadPage()); });
    // Any box toggling recomputes which update controls are usable.
    for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &SoftOptionsDialog::updateCheckBoxChanged);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &SoftOptionsDialog::checkUpdateClicked);
    connect(&m_check, &UpdateCheck::finished, this, &SoftOptionsDialog::showCheckResult);

    auto* settings = new QVBoxLayout(TS_Soft_Settings);
    settings->addWidget(CB_Soft_Set_Jump_Table);
    settings->addWidget(CB_DoubleClick_Auto_Size);
    settings->addStretch(1);

    // applyTexts names the tabs by index, so this order must match indexes 0, 1 and 2 there.
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());

    auto* body = new QVBoxLayout;
    body->addWidget(PC_Options, 1);
    Btn_OK->setDefault(true);
    layOutWithButtons(body, {Btn_OK, Btn_Cancel});
    connect(Btn_OK, &QPushButton::clicked, this, &SoftOptionsDialog::okClicked);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The texts are set before the dialog's first sizing.
    applyTexts();
    fitToContent(ClientSize);
}

void SoftOptionsDialog::applyTexts()
{
    setCaptions(300, 301);
    PC_Options->setTabText(0, text(TextId::LanguagePage));
    PC_Options->setTabText(1, text(TextId::ConnectionPage));
    PC_Options->setTabText(2, text(TextId::TablesPage));
    // A switch of language also comes back here after the page was drawn (Qt's own translations
    // are announced later): the language in use and the page stay on the labels.
    showLanguageLabels(languagePage(m_languages, showPage));
    Btn_Prev->setText(text(TextId::PreviousPage));
    Btn_Next->setText(text(TextId::NextPage));
    CB_En_Con->setText(text(TextId::EnableConnection));
    CB_Update->setText(text(TextId::EnableUpdateCheck));
    Btn_Check_Update->setText(text(TextId::CheckUpdateNow));
    Btn_OK->setText(text(TextId::OptionsOk));
    Btn_Cancel->setText(text(TextId::OptionsCancel));
    CB_Soft_Set_Jump_Table->setText(text(TextId::EnterJumpOption));
    CB_DoubleClick_Auto_Size->setText(text(TextId::DoubleClickFitOption));
}

void SoftOptionsDialog::showEvent(QShowEvent* event)
{
    KalidorDialog::showEvent(event);
    loadOnShow();
}

void SoftOptionsDialog::loadOnShow()
{
    // The language shown as selected starts as the stored one at each opening.
    m_languageInUse = state().languageName;
    createLanguageList();
    // The result of an earlier check stays hidden until a new answer arrives.
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(state().internetEnabled);
    CB_Update->setChecked(state().updateCheckAllowed);
    CB_Soft_Set_Jump_Table->setChecked(state().enterJumpEnabled);
    CB_DoubleClick_Auto_Size->setChecked(state().doubleClickAutoSize);
    // Called directly because setChecked emits toggled only when the state changes, so the
    // enabling could otherwise keep the look of the last opening.
    updateCheckBoxChanged();
}

void SoftOptionsDialog::createLanguageList()
{
    // The language files are listed again on each showing, and the view returns to page 1.
    m_languages = listLanguageFiles(state().languageFolders());
    showPage = 1;
    updateLanguagePage(1);
}

void SoftOptionsDialog::updateLanguagePage(int m_page)
{
    const LanguagePage page = languagePage(m_languages, m_page);
    showLanguageLabels(page);
    Btn_Prev->setVisible(page.showPrevious);
    Btn_Next->setVisible(page.showNext);
    for (int k = 0; k < LanguagePage::Slots; ++k) {
        QToolButton* slot = L_L[std::size_t(k)];
        // Slots past the page's languages are hidden and keep their old texts; a language without
        // a flag picture gets an empty icon.
        slot->setVisible(k < page.names.size());
        if (k >= page.names.size())
            continue;
        const QString name = page.names.at(k);
        slot->setText(name);
        const QString flag = flagPicture(state().languageFolders(), name);
        slot->setIcon(flag.isEmpty() ? QIcon() : QIcon(flag));
    }
}

void SoftOptionsDialog::showLanguageLabels(const LanguagePage& page)
{
    // The parts are joined with no added spaces, so any spacing must be inside the text entries.
    L_Sel_Lang->setText(text(TextId::SelectedLanguage) + m_languageInUse);
    L_Page_Lang->setText(text(TextId::LanguagePageBefore) + QString::number(page.page) + text(TextId::LanguagePageOf) +
                         QString::number(page.pages));
}

void SoftOptionsDialog::nextPageClicked(bool next)
{
    // Steps stay within 1 .. pages: with 3 pages and showPage 3, Next leaves it at 3, and on page
    // 1 Previous leaves it at 1. The page is redrawn either way.
    const int pages = languagePage(m_languages, showPage).pages;
    if (next && pages >= showPage + 1)
        ++showPage;
    else if (!next && showPage - 1 > 0)
        --showPage;
    updateLanguagePage(showPage);
}

void SoftOptionsDialog::LangClick(int slot)
{
    // Page and slot map to a list index: with six slots, page 2 and slot 3 give 6 + 2 = 8, the
    // ninth language. An index outside the list does nothing.
    const qsizetype entry = qsizetype(showPage - 1) * LanguagePage::Slots + slot - 1;
    if (entry < 0 || entry >= m_languages.size())
        return;
    const QString chosen = languageNameOf(m_languages.at(entry));
    // A declined question leaves everything as it was.
    if (!messageBoxes().question(this, text(TextId::SwitchLanguageBefore) + m_languageInUse +
                                           text(TextId::SwitchLanguageTo) + chosen + text(TextId::SwitchLanguageAfter)))
        return;
    m_languageInUse = chosen;
    // The texts switch at once; the stored choice changes only on OK.
    const QString kept = state().languageName;
    // loadProgramLanguage reads the name from state(), so the chosen one is put there only for
    // this call and the stored one is restored after it.
    state().languageName = chosen;
    loadProgramLanguage(state());
    state().languageName = kept;
    emit languageSwitched();
    // The page is redrawn after the announcement, so the selected-language label names the new
    // choice in its texts.
    updateLanguagePage(showPage);
}

void SoftOptionsDialog::updateCheckBoxChanged()
{
    // The update-check box is usable only while internet access is checked; Check now needs that
    // box to be both usable and checked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void SoftOptionsDialog::checkUpdateClicked()
{
    Btn_Check_Update->setEnabled(false); // until the answer: the window stays responsive meanwhile
    // The answer arrives through finished and is handled by showCheckResult, which re-enables the
    // button according to the boxes.
    m_check.checkVersion();
}

void SoftOptionsDialog::showCheckResult(bool newerVersion)
{
    updateCheckBoxChanged();
    // A newer version shows a link to the download page; otherwise the plain text is HTML-escaped,
    // because the label may read it as rich text.
    LL_Check_Update->setText(newerVersion ? linkText(makerDownloadPage(), text(TextId::UpdateAvailable))
                                          : text(TextId::NoUpdateAvailable).toHtmlEscaped());
    LL_Check_Update->show();
}

void SoftOptionsDialog::okClicked()
{
    // The language picked in this opening, or the stored one if none was picked, becomes the
    // stored choice.
    state().languageName = m_languageInUse;
    state().internetEnabled = CB_En_Con->isChecked();
    state().updateCheckAllowed = CB_Update->isChecked(); // kept even while the box is disabled
    state().enterJumpEnabled = CB_Soft_Set_Jump_Table->isChecked();
    state().doubleClickAutoSize = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

} // namespace kalidor
