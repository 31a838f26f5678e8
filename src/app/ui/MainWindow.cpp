/*
 * The program's main window: a title panel with corner buttons, a grid of step rows built from the
 * mainWindowSteps table, menus whose entries mostly click those buttons, a status line and a
 * hidden update link. Each button's action is made from its table row only after all widgets
 * exist, and stepClicked refuses steps that need a project while none is open. applyTexts
 * refreshes every text on a LanguageChange, and showActiveConfiguration refreshes the
 * configuration box, the status line and which project-only menu entries are enabled. A
 * single-shot timer drives UpdateCheck: a first check after a minute, then one every two hours,
 * each started again only after the previous check answers.
 */
#include "app/ui/MainWindow.h"

#include "app/MakerLinks.h"
#include "app/StartUp.h"
#include "app/UpdateCheck.h"
#include "app/ui/CsvTableActions.h"
#include "app/ui/MainWindowSteps.h"
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "app/ui/SoftOptionsDialog.h"
#include "compiler/ImageCompiler.h"
#include "datamap/ui/DataArrayWindow.h"
#include "deviceupdate/ui/UpdateDeviceDialog.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/Projects.h"
#include "project/SettingsFile.h"
#include "tables/ui/RuleTableDialog.h"
#include "widgets/Icons.h"
#include "widgets/LinkOpener.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PlainText.h"
#include "widgets/QtTranslations.h"
#include "widgets/TitlePanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalidor {

namespace {

// The window's measures with the default font and the English texts; a longer text grows the
// control that holds it, and the window with it.
constexpr QSize ClientSize(694, 484);
// The vertical gap between step rows is StepPitch minus the button height: 44 - 36 = 8 pixels.
constexpr QSize StepButton(170, 36);
constexpr int StepPitch = 44; // from one step row to the next
constexpr int StepLabelWidth = 96;
constexpr int CornerButton = 36;

// One minute before the first check, then 7200000 ms, which is two hours, between checks.
constexpr int FirstUpdateCheckMs = 60000;
constexpr int UpdateCheckPeriodMs = 7200000;

// The new widget is owned by `parent` and carries the object name that other code uses to find it.
template <typename Widget> Widget* named(const QString& objectName, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    return widget;
}

QPushButton* stepButton(const QString& objectName, QWidget* parent)
{
    auto* button = named<QPushButton>(objectName, parent);
    button->setMinimumSize(StepButton);
    // Horizontally Minimum: a button grows with a longer text but never falls below 170 pixels;
    // its height stays fixed.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return button;
}

QToolButton* cornerButton(const QString& objectName, QWidget* parent, const QIcon& icon)
{
    auto* button = named<QToolButton>(objectName, parent);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    // A 36-pixel square around a 24-pixel icon, flat until hovered.
    button->setFixedSize(CornerButton, CornerButton);
    return button;
}

QLabel* boldLabel(const QString& objectName, QWidget* parent)
{
    auto* label = named<QLabel>(objectName, parent);
    // Plain text, so no label text is ever read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// The UpdateCheck asks the address built from the maker site and the software code; as a child of
// this window it is deleted with it.
MainWindow::MainWindow(ProgramState& state, MessageBoxes& messageBoxes, LinkOpener& links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_messageBoxes(messageBoxes)
    , m_links(links)
    , m_titlePanel(new TitlePanel(state.softwareCode, this))
    , L_Begin(boldLabel(QStringLiteral("L_Begin"), this))
    , L_Name_Conf(boldLabel(QStringLiteral("L_Name_Conf"), this))
    , L_Name_Conf_L2(boldLabel(QStringLiteral("L_Name_Conf_L2"), this))
    , L_Velmor(named<QLabel>(QStringLiteral("L_Velmor"), this))
    , LL_Update(named<QLabel>(QStringLiteral("LL_Update"), this))
    , Timer_Update(new QTimer(this))
    , m_updateCheck(new UpdateCheck(updateCheckUrl(makerSite(), state.softwareCode), this))
    , m_menuBar(new QMenuBar(this))
    , m_statusLine(named<QLabel>(QStringLiteral("L_Status"), this))
{
    setObjectName(QStringLiteral("TFKalidoreFirmWare"));
    setWindowTitle(m_state.windowTitle);
    setWindowIcon(Icons::program());
    m_titlePanel->setDescription(m_state.softwareDescription);

    // The active configuration: two bold lines in a framed box.
    auto* configurationBox = named<QFrame>(QStringLiteral("P_Name_Conf"), this);
    configurationBox->setFrameShape(QFrame::StyledPanel);
    auto* configurationLines = new QVBoxLayout(configurationBox);
    configurationLines->setContentsMargins(8, 3, 8, 3);
    configurationLines->setSpacing(1);
    configurationLines->addWidget(L_Name_Conf);
    configurationLines->addWidget(L_Name_Conf_L2);

    L_Velmor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Velmor->setText(linkText(makerHomePage(m_state.softwareCode), makerSite().host()));
    L_Velmor->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Velmor->setCursor(Qt::PointingHandCursor);
    // The URL carried by the signal is ignored; the page is built again from the software code.
    connect(L_Velmor, &QLabel::linkActivated, this, [this] { m_links.open(makerHomePage(m_state.softwareCode)); });

    auto* separator = named<QFrame>(QStringLiteral("Bevel_Step_6"), this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Hidden until a check reports a newer version.
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, [this] { m_links.open(makerDownloadPage()); });

    // Begin and the configuration box, then one row per step of the table: its label and its
    // buttons, in the tab order of the rows; the maker's link beside the last step.
    auto* steps = new QGridLayout;
    // Column 0 holds the labels, columns 1 onward the buttons. With the 8-pixel vertical spacing,
    // rows sit 44 pixels apart.
    steps->setContentsMargins(16, 4, 16, 12);
    steps->setHorizontalSpacing(10);
    steps->setVerticalSpacing(StepPitch - StepButton.height());
    steps->setColumnMinimumWidth(0, StepLabelWidth);
    steps->addWidget(L_Begin, 0, 0);
    const QList<QList<MainWindowButton>>& stepRows = mainWindowSteps();
    // Starting at 1 keeps every span below at least one column wide, even when the table has no
    // buttons.
    int widestRow = 1;
    QWidget* previous = nullptr;
    // Each created button paired with its table row, in creation order: step rows left to right,
    // then the corner buttons.
    QList<std::pair<QAbstractButton*, const MainWindowButton*>> built;
    for (int row = 1; row <= int(stepRows.size()); ++row) {
        QLabel* label = boldLabel(QStringLiteral("L_Step_%1").arg(row), this);
        L_Step.append(label);
        steps->addWidget(label, row, 0);
        const QList<MainWindowButton>& buttons = stepRows.at(row - 1);
        widestRow = std::max(widestRow, int(buttons.size()));
        for (int column = 0; column < int(buttons.size()); ++column) {
            QPushButton* button = stepButton(buttons.at(column).objectName, this);
            steps->addWidget(button, row, 1 + column);
            // The tab chain follows creation order, row by row and left to right within a row.
            if (previous)
                setTabOrder(previous, button);
            previous = button;
            built.append({button, &buttons.at(column)});
            // Lookup by object name for the menu entries; a second button with the same name
            // replaces the first in this map.
            m_buttons.insert(buttons.at(column).objectName, button);
        }
    }
    const int lastRow = int(stepRows.size());
    // Grid example: 6 step rows whose widest has 2 buttons give columns 0 to 3. Begin and the
    // configuration box take row 0, the maker link sits at row 6 from column 2, the separator
    // fills row 7, the update link row 8, and row 9 and column 3 take the extra space.
    steps->addWidget(configurationBox, 0, 1, 1, widestRow + 1);
    steps->addWidget(L_Velmor, lastRow, 2, 1, widestRow);
    steps->addWidget(separator, lastRow + 1, 0, 1, widestRow + 2);
    steps->addWidget(LL_Update, lastRow + 2, 0, 1, widestRow + 2);
    steps->setColumnStretch(widestRow + 1, 1);
    steps->setRowStretch(lastRow + 3, 1);
    // The update row may shrink to nothing while its label is hidden.
    steps->setRowMinimumHeight(lastRow + 2, 0);
    // Corner buttons sit in the title panel, but they also go into `built` and the name map, so
    // they get actions and menu entries can click them like the step buttons.
    for (const MainWindowButton& corner : mainWindowCornerButtons()) {
        QToolButton* button = cornerButton(corner.objectName, this, corner.icon());
        m_titlePanel->addCornerWidget(button);
        built.append({button, &corner});
        m_buttons.insert(corner.objectName, button);
    }

    m_statusLine->setTextFormat(Qt::PlainText);
    auto* statusBar = named<QStatusBar>(QStringLiteral("SB_Status"), this);
    statusBar->addWidget(m_statusLine, 1);
    statusBar->setContentsMargins(12, 0, 12, 0);
    // Without a size grip, since the window sizes itself to its layout.
    statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // setMenuBar places the menu bar above all other contents and outside the margins.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_titlePanel);
    layout->addLayout(steps, 1);
    layout->addWidget(statusBar);
    // The window is as large as its texts need, and never smaller than its measures.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The update check: a minute after the start, then every two hours, while both flags allow it.
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // Single-shot, so the timer never fires during a check: runUpdateCheck stops it and
    // updateCheckAnswered starts it again.
    Timer_Update->setSingleShot(true);
    Timer_Update->setInterval(FirstUpdateCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, &MainWindow::runUpdateCheck);
    connect(m_updateCheck, &UpdateCheck::finished, this, &MainWindow::updateCheckAnswered);
    // The timer starts only when the settings allow the check.
    setUpdateTimer();

    showActiveConfiguration();

    // The dialogs come after the main window, each once, in the order of the table.
    for (const auto& [button, row] : built)
        m_steps.append({button, row->captionText, row->hintText, row->needsProject, row->makeAction(*this)});
    buildMenus();
    // The connections are made in a loop of their own, after m_steps is complete, and they capture
    // an index rather than an element: appending may move elements, but m_steps no longer changes
    // after this point.
    for (qsizetype index = 0; index < m_steps.size(); ++index)
        connect(m_steps.at(index).button, &QAbstractButton::clicked, this,
                [this, index] { stepClicked(m_steps.at(index)); });
    // applyTexts also calls showActiveConfiguration, so the configuration box and status line are
    // filled too.
    applyTexts();
    // Its default width, and no taller than its steps need: no empty band under the separator.
    resize(QSize(ClientSize.width(), 0).expandedTo(sizeHint()));
}

void MainWindow::applyTexts()
{
    const TextTable& texts = m_state.texts;
    L_Begin->setText(texts.text(TextId::Begin));
    for (int step = 1; step <= int(L_Step.size()); ++step)
        L_Step.at(step - 1)->setText(texts.text(step));
    for (const Step& step : m_steps) {
        // A negative caption entry leaves the button's text as it is; the tooltip is always set.
        if (step.captionText >= 0)
            step.button->setText(texts.text(step.captionText));
        setPlainToolTip(step.button, texts.text(step.hintText));
    }
    // Menus and actions share one list; qobject_cast picks the setter that matches each item.
    for (const auto& [item, text] : m_menuTexts) {
        if (auto* menu = qobject_cast<QMenu*>(item))
            menu->setTitle(texts.text(text));
        else if (auto* action = qobject_cast<QAction*>(item))
            action->setText(texts.text(text));
    }
    // The open project's box too: no text of the language before stays on screen.
    showActiveConfiguration();
}

void MainWindow::changeLanguage()
{
    // Qt's own buttons follow too; installing them already tells every widget of the change.
    installQtTranslations(*QCoreApplication::instance(), programLocale(m_state.languageLocale));
    // This window first, then each dialog it made, in the order they were made.
    QEvent event(QEvent::LanguageChange);
    // The same event object is sent to this window and then to each direct child that is a window
    // of its own; dialogs with another parent are not reached by this loop.
    QCoreApplication::sendEvent(this, &event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            QCoreApplication::sendEvent(child, &event);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a Return or Enter key while a button has focus is handled here; anything else goes to
    // QWidget.
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); enter && button) {
        // animateClick shows the press briefly and then emits clicked, so the step's usual checks
        // run.
        button->animateClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

void MainWindow::showActiveConfiguration()
{
    const ActiveConfigurationText lines = activeConfigurationText(m_state);
    L_Name_Conf->setText(lines.firstLine);
    L_Name_Conf_L2->setText(lines.secondLine);
    // The status line and the enabling of project-only entries depend on the same open state, so
    // they follow each refresh.
    showStatus();
}

QAbstractButton* MainWindow::buttonNamed(const QString& objectName) const
{
    // Null when no button has that name.
    return m_buttons.value(objectName);
}

void MainWindow::buildMenus()
{
    m_menuBar->setObjectName(QStringLiteral("MB_Main"));
    const auto menu = [&](int text) {
        // Titles start empty; applyTexts sets them from the recorded entries.
        QMenu* made = m_menuBar->addMenu(QString());
        m_menuTexts.append({made, text});
        return made;
    };
    // An entry that does what a button of the window does, through its click: the same checks.
    const auto entry = [&](QMenu* in, int text, const QString& button, const QKeySequence& keys = {}) {
        QAction* action = in->addAction(QString());
        action->setShortcut(keys);
        m_menuTexts.append({action, text});
        // The button name is looked up when the entry is triggered; if no such button exists,
        // nothing happens.
        connect(action, &QAction::triggered, this, [this, button] {
            if (QAbstractButton* target = buttonNamed(button))
                target->click();
        });
        return action;
    };
    QMenu* project = menu(TextId::MenuProject);
    entry(project, TextId::MenuNew, QStringLiteral("Btn_New"), QKeySequence::New);
    entry(project, TextId::MenuOpen, QStringLiteral("Btn_Open"), QKeySequence::Open);
    // The submenu is filled just before each opening, so it always shows the current recent list.
    m_recentMenu = project->addMenu(QString());
    m_menuTexts.append({m_recentMenu, TextId::MenuOpenRecent});
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    m_showInFileManager = project->addAction(QString());
    m_menuTexts.append({m_showInFileManager, TextId::MenuShowInFileManager});
    connect(m_showInFileManager, &QAction::triggered, this,
            [this] { m_links.open(QUrl::fromLocalFile(m_state.projectFolder)); });
    project->addSeparator();
    // Ctrl+Q itself: the standard Quit keys are empty where the platform names none.
    entry(project, TextId::MenuQuit, QStringLiteral("Btn_Close"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* tools = menu(TextId::MenuTools);
    tools->setToolTipsVisible(true); // why an entry is disabled
    // The data array of the open project, made once like every dialog.
    auto* dataArray = new DataArrayWindow(m_state, m_messageBoxes, this);
    // Going from a use in the data array to the rule in its table dialog.
    dataArray->openUse = [this](const DataUse& use) { openRuleAt(use); };
    QAction* showDataArray = tools->addAction(QString());
    m_menuTexts.append({showDataArray, TextId::MenuDataArray});
    m_projectActions.append(showDataArray);
    connect(showDataArray, &QAction::triggered, this, [this, dataArray] {
        // The check at trigger time guards the dialog even though showStatus already disables the
        // entry while no project is open.
        if (!m_state.projectOpen()) {
            m_messageBoxes.error(this, m_state.texts.text(TextId::NoProjectOpen));
            return;
        }
        dataArray->exec();
    });
    // CSV files of the saved tables, one entry per table under each.
    const std::pair<int, std::function<void(RuleTable)>> transfers[] = {
        {TextId::MenuExportTable, [this](RuleTable t) { exportTableToCsv(t, m_state, m_messageBoxes, this); }},
        {TextId::MenuImportTable, [this](RuleTable t) { importTableFromCsv(t, m_state, m_messageBoxes, this); }},
    };
    tools->addSeparator();
    for (const auto& [title, transfer] : transfers) {
        QMenu* tables = tools->addMenu(QString());
        tables->setToolTipsVisible(true);
        m_projectActions.append(tables->menuAction());
        m_menuTexts.append({tables, title});
        for (const RuleTable table : AllRuleTables) {
            QAction* action = tables->addAction(QString());
            m_menuTexts.append({action, tableCaptionText(table)});
            m_projectActions.append(action);
            // The lambda keeps its own copies of the table and the function.
            connect(action, &QAction::triggered, this, [this, table, transfer] {
                if (!m_state.projectOpen()) {
                    m_messageBoxes.error(this, m_state.texts.text(TextId::NoProjectOpen));
                    return;
                }
                transfer(table);
            });
        }
    }
    tools->addSeparator();
    entry(tools, TextId::MenuOptions, QStringLiteral("Btn_Opz"));
    QMenu* help = menu(TextId::MenuHelp);
    entry(help, TextId::MenuAbout, QStringLiteral("Btn_Info"));
    // The README stands beside the programs, in a build tree and when installed alike.
    const QString readMe =
        joinPath(m_state.executableFolder.isEmpty() ? m_state.programFolder : m_state.executableFolder,
                 QStringLiteral("README.md"));
    m_readMe = help->addAction(QString());
    m_menuTexts.append({m_readMe, TextId::MenuReadMe});
    m_readMe->setEnabled(QFileInfo::exists(readMe));
    connect(m_readMe, &QAction::triggered, this, [this, readMe] { m_links.open(QUrl::fromLocalFile(readMe)); });
}

void MainWindow::openRuleAt(const DataUse& use)
{
    const QString& dialogName = tableDescription(use.table).dialogName;
    // The table's dialog is found by object name among the direct children; without it the request
    // does nothing.
    if (auto* dialog = findChild<RuleTableDialog*>(dialogName, Qt::FindDirectChildrenOnly)) {
        dialog->setStartCell({use.row, use.column});
        dialog->exec();
    }
}

void MainWindow::fillRecentMenu()
{
    // clear() removes the old entries before the list is rebuilt.
    m_recentMenu->clear();
    for (const QString& name : m_state.recentProjects) {
        // A name is shown as it is written: "&" makes no mnemonic.
        QAction* action = m_recentMenu->addAction(QString(name).replace(u'&', QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, name] { openRecentProject(name); });
    }
    // An empty list gives a single disabled placeholder entry.
    if (m_state.recentProjects.isEmpty())
        m_recentMenu->addAction(m_state.texts.text(TextId::NoRecentProjects))->setEnabled(false);
}

void MainWindow::openRecentProject(const QString& name)
{
    // A name that is no valid project name, or whose folder is gone, is removed from the recent
    // list, every copy of it, and reported with the name appended to the message.
    if (!isProjectName(name) || !QFileInfo(joinPath(m_state.projectsFolder, name)).isDir()) {
        m_state.recentProjects.removeAll(name);
        m_messageBoxes.error(this, m_state.texts.text(TextId::RecentProjectGone) + name);
        return;
    }
    openProject(m_state, name);
    showActiveConfiguration();
}

void MainWindow::showStatus()
{
    const bool open = m_state.projectOpen();
    if (m_showInFileManager)
        m_showInFileManager->setEnabled(open);
    for (QAction* action : std::as_const(m_projectActions)) {
        action->setEnabled(open);
        // While no project is open, each project-only entry is disabled and its tooltip and status
        // tip explain why; once a project opens, both hints are cleared.
        const QString hint = open ? QString() : m_state.texts.text(TextId::NeedsProject);
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    if (!open) {
        m_statusLine->setText(m_state.texts.text(TextId::StatusNoProject));
        return;
    }
    const QFileInfo bank(bankFilePath(m_state.projectFolder));
    // The bank file's time is shown in the default locale's short format; without that file the
    // line says it has not been written.
    const QString written = bank.isFile() ? m_state.texts.text(TextId::StatusBankWritten) +
                                                QLocale().toString(bank.lastModified(), QLocale::ShortFormat)
                                          : m_state.texts.text(TextId::StatusBankNotWritten);
    // Project folder with native separators, a spaced middle dot, then the bank file's state.
    m_statusLine->setText(QDir::toNativeSeparators(m_state.projectFolder) + QStringLiteral("   \u00B7   ") + written);
}

void MainWindow::stepClicked(const Step& step)
{
    // Only steps marked as needing a project are refused while none is open.
    if (step.needsProject && !m_state.projectOpen()) {
        m_messageBoxes.error(this, m_state.texts.text(TextId::NoProjectOpen));
        return;
    }
    step.action();
}

void MainWindow::showOptions(SoftOptionsDialog& dialog)
{
    // The settings are written only when the dialog is accepted. A failed write is reported, and
    // the timer still takes the new settings.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Status saved = saveSettings(m_state);
    if (!saved)
        m_messageBoxes.error(this, saved.error());
    setUpdateTimer();
}

void MainWindow::setUpdateTimer()
{
    // Enabled with its current interval: one minute until the first check, then two hours.
    if (updateCheckEnabled(m_state))
        Timer_Update->start();
    else
        Timer_Update->stop();
}

void MainWindow::runUpdateCheck()
{
    // Stopping guards against a second check while one is running; updateCheckAnswered starts the
    // timer again.
    Timer_Update->stop();
    m_updateCheck->checkVersion();
}

void MainWindow::updateCheckAnswered(bool newerVersion)
{
    // Without a newer version, the link text is cleared and the label hidden.
    LL_Update->setText(newerVersion ? linkText(makerDownloadPage(), m_state.texts.text(TextId::NewVersionLink))
                                    : QString());
    LL_Update->setVisible(newerVersion);
    // After the first answer the period is two hours. While the check is disabled the timer stays
    // stopped until setUpdateTimer runs again.
    Timer_Update->setInterval(UpdateCheckPeriodMs);
    if (updateCheckEnabled(m_state))
        Timer_Update->start();
}

void MainWindow::createNewProject(NewProjectDialog& dialog)
{
    if (dialog.exec() == QDialog::Accepted)
        showActiveConfiguration();
}

void MainWindow::openChosenProject(OpenConfDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The chosen name is read from the dialog only after it was accepted.
    openProject(m_state, dialog.Name_Conf);
    showActiveConfiguration();
}

void MainWindow::updateDevice(UpdateDeviceDialog& dialog)
{
    const ProjectFiles files = ProjectFiles::inFolder(m_state.projectFolder);
    // A project whose communication parameters were never confirmed would silently get the
    // compiler's defaults: say so and let the user decide.
    if (usesDefaultCommParams(files) && !m_messageBoxes.warningQuestion(this, defaultCommParamsWarning(m_state.texts)))
        return;
    // The bank file is compiled and written only when its path could be prepared; both paths end
    // in one Status.
    const Result<QString> bankFile = prepareBankFile(m_state.projectFolder);
    const Status status =
        bankFile ? compileAndWriteBankFile(files, m_state.texts, bankFile.value(), SaveFolder::RealFolder).status()
                 : bankFile.status();
    // The status line is refreshed before the result is checked, so it shows the bank file's
    // current state even after a failure.
    showStatus();
    if (!status) {
        m_messageBoxes.error(this, status.error());
        return;
    }
    // The device dialog opens only after the bank file was written.
    dialog.exec();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The communication step, where work on an open project starts.
    // With a visible focus mark from the start, as after a Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // If no such button exists, the focus stays where it was.
    if (auto* start = findChild<QPushButton*>(QStringLiteral("Btn_Prm_Gen")))
        start->setFocus(Qt::TabFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A settings file that cannot be written is reported, but never keeps the user from closing.
    const Status saved = saveSettings(m_state);
    if (!saved)
        m_messageBoxes.error(this, saved.error());
    // The close is accepted in every case.
    event->accept();
}

} // namespace kalidor
