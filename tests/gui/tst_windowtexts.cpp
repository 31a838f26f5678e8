// Every window, in English and in a language with longer texts: each visible caption is shown
// whole and lies inside its window; message boxes name paths on lines of their own and speak the
// user's language.
#include "app/StartUp.h"
#include "app/ui/AboutBox.h"
#include "app/ui/MainWindow.h"
#include "app/ui/NewProjectDialog.h"
#include "app/ui/OpenConfDialog.h"
#include "app/ui/SoftOptionsDialog.h"
#include "can/ui/ReceiveFramesDialog.h"
#include "can/ui/SendFramesDialog.h"
#include "comm/ui/CommParamsDialog.h"
#include "datamap/ui/DataArrayWindow.h"
#include "deviceupdate/ui/UpdateDeviceDialog.h"
#include "project/ProgramLanguage.h"
#include "project/ProgramState.h"
#include "snmp/ui/SnmpRulesDialog.h"
#include "widgets/MessageBoxes.h"
#include "widgets/QtTranslations.h"

#include "GuiTestSupport.h"
#include "LongTexts.h"
#include "ProgramFixture.h"
#include "ScriptedMessageBoxes.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace kalidor;

namespace {

using WindowFactory = std::function<std::unique_ptr<QWidget>(ProgramState&, MessageBoxes&, LinkOpener&)>;

// Adapts a dialog whose constructor takes the state and the message boxes to the common factory
// type. The link opener is dropped, so only windows that need it (the main window and the about
// box) have their own lambdas below.
template <typename Dialog> WindowFactory dialogFactory()
{
    return [](ProgramState& state, MessageBoxes& boxes, LinkOpener&) -> std::unique_ptr<QWidget> {
        return std::make_unique<Dialog>(state, boxes);
    };
}

// Where `widget` fails to show its text whole, or leaves its window; empty when all is well.
QString clipped(const QWidget* widget, const QWidget* window)
{
    // Problems are named by object name, or by class name when the widget has none, so every
    // message points at a widget.
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    // The widget's own rectangle, mapped into window coordinates, must lie wholly inside the
    // window's rectangle. A widget pushed partly past the edge fails here before its text is
    // looked at.
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (!window->rect().contains(inWindow))
        return name + QStringLiteral(" lies outside its window");
    // Only labels that do not wrap are measured. A wrapping label may be narrower than its size
    // hint and still show all its text on more lines. A label narrower than its hint cuts its
    // text.
    if (const auto* label = qobject_cast<const QLabel*>(widget);
        label && !label->wordWrap() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
        return name + QStringLiteral(" cuts its text: ") + label->text();
    // A button narrower than the width its caption asks for cuts the caption; buttons without text
    // are skipped.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->text().isEmpty() && button->width() < button->sizeHint().width())
        return name + QStringLiteral(" cuts its caption: ") + button->text();
    // Group boxes are measured against their minimum size hint, not the size hint used for labels
    // and buttons.
    if (const auto* group = qobject_cast<const QGroupBox*>(widget);
        group && group->width() < group->minimumSizeHint().width())
        return name + QStringLiteral(" cuts its title: ") + group->title();
    return QString();
}

// The rows of every window of the program, in English and, with `longTexts`, in a language of
// longer texts too.
// Every window the program makes, by name.
QList<std::pair<const char*, WindowFactory>> listedWindows()
{
    // This list feeds the data rows and is also compared, by object names, with the windows the
    // running program makes. A window added to the program but not here fails that comparison.
    return {
        {"main window",
         [](ProgramState& state, MessageBoxes& boxes, LinkOpener& links) -> std::unique_ptr<QWidget> {
             return std::make_unique<MainWindow>(state, boxes, links);
         }},
        {"new configuration", dialogFactory<NewProjectDialog>()},
        {"open configuration", dialogFactory<OpenConfDialog>()},
        {"communication", dialogFactory<CommParamsDialog>()},
        {"SNMP rules", dialogFactory<SnmpRulesDialog>()},
        {"received frames", dialogFactory<ReceiveFramesDialog>()},
        {"sent frames", dialogFactory<SendFramesDialog>()},
        {"update device", dialogFactory<UpdateDeviceDialog>()},
        {"software options", dialogFactory<SoftOptionsDialog>()},
        {"data array", dialogFactory<DataArrayWindow>()},
        {"about",
         [](ProgramState& state, MessageBoxes&, LinkOpener& links) -> std::unique_ptr<QWidget> {
             return std::make_unique<AboutBox>(state, links);
         }},
    };
}

// Adds the two columns and one row per window, plus a second row per window when longTexts is set.
// With the eleven listed windows that gives 22 rows, or 11 rows without long texts.
void windowsData(bool longTexts)
{
    QTest::addColumn<WindowFactory>("factory");
    QTest::addColumn<bool>("longTexts");
    for (const auto& [name, factory] : listedWindows()) {
        // Row names follow printf style from the window's name, for example "about, English".
        QTest::addRow("%s, English", name) << factory << false;
        if (longTexts)
            QTest::addRow("%s, long texts", name) << factory << true;
    }
}

// A window of the program on a fresh program folder, its texts changed by `texts`, shown.
struct ShownWindow {
    QTemporaryDir folder;
    ProgramState state;
    ScriptedMessageBoxes boxes;
    RecordingLinkOpener links;
    std::unique_ptr<QWidget> window;

    ShownWindow(const WindowFactory& factory, const std::function<void(TextTable&)>& texts)
    {
        // startUp fills the state from the fresh folder. The texts are changed after that and
        // before the window is made, so the window builds its captions from the changed table.
        startUp(state, folder.path());
        texts(state.texts);
        window = factory(state, boxes, links);
        window->show();
    }
};

} // namespace

// Checks the program's windows for cut or misplaced texts, markup shown as written, a complete
// window list, language switches and message-box text.
class TestWindowTexts : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsShownWhole_data() { windowsData(true); }
    void everyTextIsShownWhole()
    {
        QFETCH(WindowFactory, factory);
        QFETCH(bool, longTexts);
        // Without long texts the table is left as startUp made it, so both rows of a window run
        // the same checks.
        const ShownWindow shown(factory, [&](TextTable& table) {
            if (longTexts)
                applyLongTexts(table);
        });
        const std::unique_ptr<QWidget>& window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        int checked = 0;
        int lengthened = 0;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            // Widgets hidden within the window, and widgets that belong to another top-level
            // window, are not measured.
            if (!widget->isVisibleTo(window.get()) || widget->window() != window.get())
                continue;
            const QString problem = clipped(widget, window.get());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            ++checked;
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            // The test treats "Über" as the sign of the longer texts. A widget showing it proves
            // those texts reached this window.
            if ((label && label->text().contains(QStringLiteral("Über"))) ||
                (button && button->text().contains(QStringLiteral("Über"))))
                ++lengthened;
        }
        // More than five visible widgets must have been measured, so a window that showed almost
        // nothing cannot pass by default.
        QVERIFY(checked > 5);
        // The longer texts really reached the window.
        QCOMPARE(lengthened > 0, longTexts);
    }

    // A language file's text holding markup shows the markup's characters, in labels and hints.
    void markupInTextsShowsLiterally_data() { windowsData(false); }
    void markupInTextsShowsLiterally()
    {
        QFETCH(WindowFactory, factory);
        // The markup mixes a tag, an image and a link, so any kind of interpretation would change
        // what is shown.
        const QString markup = QStringLiteral("<b>bold</b><img src=\"x.png\"><a href=\"http://x\">link</a>");
        const ShownWindow shown(factory, [&](TextTable& table) {
            for (int index = 0; index < TextTable::Size; ++index) {
                // Only texts with a non-blank default are replaced; blank ones stay blank, so no
                // empty caption gains markup.
                if (!defaultText(index).trimmed().isEmpty())
                    table.replace(index, markup);
            }
        });
        const std::unique_ptr<QWidget>& window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // What a user reads: a label's text as its format draws it, a hint as a tooltip draws it.
        const auto asDrawn = [](const QString& text, bool rich) {
            if (!rich)
                return text;
            QTextDocument document;
            document.setHtml(text);
            return document.toPlainText();
        };
        int labels = 0;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (const auto* label = qobject_cast<const QLabel*>(widget);
                label && label->text().contains(QStringLiteral("bold"))) {
                // This mirrors QLabel's own choice: rich when the format says so, or when the
                // format is automatic and Qt::mightBeRichText guesses rich.
                const bool rich = label->textFormat() == Qt::RichText ||
                                  (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
                QVERIFY2(asDrawn(label->text(), rich).contains(markup), qPrintable(name));
                ++labels;
            }
            if (!widget->toolTip().isEmpty()) {
                // A tooltip is drawn as rich text when Qt::mightBeRichText says so, so the same
                // guess decides how it is read here.
                QVERIFY2(asDrawn(widget->toolTip(), Qt::mightBeRichText(widget->toolTip())).contains(markup),
                         qPrintable(name));
            }
        }
        // At least one label must have carried a replaced text, or the window would pass without
        // checking anything.
        QVERIFY(labels > 0);
    }

    // The windows above are every window the program makes: a new dialog cannot escape the checks.
    void everyWindowOfTheProgramIsChecked()
    {
        // The started program's main window plus its direct children that are windows, by object
        // name, is what the program makes.
        Program started;
        const MainWindow& program = *started.window;
        ProgramState& state = started.state;
        QStringList made{program.objectName()};
        for (const QWidget* child : program.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow())
                made.append(child->objectName());
        }
        QStringList checked;
        for (const auto& [name, factory] : listedWindows()) {
            // Each listed window is built on the running program's state only to read its object
            // name. Both lists are sorted, so order does not matter but duplicates and missing
            // names do.
            const std::unique_ptr<QWidget> window = factory(state, started.boxes, started.links);
            checked.append(window->objectName());
        }
        made.sort();
        checked.sort();
        QCOMPARE(checked, made);
    }

    // A switch to another language and back leaves no text of the other one in any window.
    void aSwitchBackLeavesNoOtherText()
    {
        Program program;
        ProgramState& state = program.state;
        MainWindow& window = *program.window;
        const auto foreignTexts = [&window] {
            QStringList found;
            QList<QWidget*> widgets = window.findChildren<QWidget*>();
            widgets.prepend(&window);
            for (const QWidget* widget : widgets) {
                QStringList texts{widget->windowTitle(), widget->toolTip()};
                if (const auto* label = qobject_cast<const QLabel*>(widget))
                    texts.append(label->text());
                if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                    texts.append(button->text());
                if (const auto* group = qobject_cast<const QGroupBox*>(widget))
                    texts.append(group->title());
                if (const auto* table = qobject_cast<const QTableView*>(widget)) {
                    // Table headers come from the model, so they are read through headerData for
                    // every column.
                    for (int column = 0; column < table->model()->columnCount(); ++column)
                        texts.append(table->model()->headerData(column, Qt::Horizontal).toString());
                }
                for (const QString& text : texts) {
                    if (text.contains(QStringLiteral("\u00DCber")))
                        found.append(widget->objectName() + QStringLiteral(": ") + text);
                }
            }
            return found;
        };
        applyLongTexts(state.texts);
        window.changeLanguage();
        // The long texts must first show up, so that an empty result after the switch back means
        // something.
        QVERIFY(!foreignTexts().isEmpty());
        // After the defaults are restored, changeLanguage must rewrite every text the long texts
        // had reached.
        state.texts.resetToDefaults();
        window.changeLanguage();
        QCOMPARE(foreignTexts(), QStringList());
    }

    void languageChangeShowsTheLongerTextsWhole()
    {
        Program program;
        ProgramState& state = program.state;
        MainWindow& window = *program.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        applyLongTexts(state.texts);
        window.changeLanguage();
        // Lets pending layout updates run so sizes reflect the new texts before they are measured.
        QApplication::processEvents();
        // A known button showing the long text confirms that the switch reached the window.
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("Btn_Prm_Gen"))->text().contains(QStringLiteral("Über")));
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->isVisibleTo(&window) && widget->window() == &window) {
                const QString problem = clipped(widget, &window);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        }
    }

    void pathsStandOnLinesOfTheirOwn_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("lines");
        // Paths are split onto lines of their own: the text before, the path, then the text after,
        // with the ": " or ", " between them dropped. A slash between spaces is not a path.
        // Existing line breaks, empty lines included, are kept, and drive-letter paths with
        // backslashes are split the same way.
        QTest::newRow("no path") << "Error row 3!! Time must be between 1 and 100000000 ms"
                                 << QStringList{"Error row 3!! Time must be between 1 and 100000000 ms"};
        QTest::newRow("a slash inside a text is no path")
            << "Error!! Too many characters used for Community Name / User, OID"
            << QStringList{"Error!! Too many characters used for Community Name / User, OID"};
        QTest::newRow("write failure") << "Cannot write /home/ann/PROJECTS/Line 7/bin/bank.bin: No space left on device"
                                       << QStringList{"Cannot write", "/home/ann/PROJECTS/Line 7/bin/bank.bin",
                                                      "No space left on device"};
        QTest::newRow("path first, row after")
            << "/p/SNMP_Manager.xml, row 4: the rule is enabled but has no IP address"
            << QStringList{"/p/SNMP_Manager.xml", "row 4: the rule is enabled but has no IP address"};
        QTest::newRow("already on its own line")
            << "The configuration image was written to\n/p/bin/bank.bin\n\nThe next step"
            << QStringList{"The configuration image was written to", "/p/bin/bank.bin", "", "The next step"};
        QTest::newRow("windows path") << "Cannot read C:\\Kalidor\\PROJECTS\\A\\ParGen.xml: Access is denied"
                                      << QStringList{"Cannot read", "C:\\Kalidor\\PROJECTS\\A\\ParGen.xml",
                                                     "Access is denied"};
    }
    void pathsStandOnLinesOfTheirOwn()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        QCOMPARE(messageLines(message), lines);
    }

    // Qt's own buttons speak the program's language (the locale its language file names), whatever
    // the system's, and follow a switch.
    void boxesSpeakTheProgramsLanguage_data()
    {
        // Each language file names a locale on its first line and sets one text. The expected
        // buttons are listed sorted, since the test sorts what it reads.
        QTest::addColumn<QByteArray>("languageFile");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("Italiano") << QByteArray("//LOCALE it\nSTR0 = Inizio\n") << QStringList{"No", "S\u00EC"};
        QTest::newRow("Deutsch") << QByteArray("//LOCALE de\nSTR0 = Anfang\n") << QStringList{"Ja", "Nein"};
    }
    void boxesSpeakTheProgramsLanguage()
    {
        QFETCH(QByteArray, languageFile);
        QFETCH(QStringList, buttons);
        // Only the Italian file of Qt's translations is looked for; when it is missing, both rows
        // are skipped.
        const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's translations are not installed (Debian: qt6-translations-l10n)");
        QTemporaryDir folder;
        // The language file is written in the fresh folder and chosen by its name before the
        // language is loaded and applied.
        testfiles::write(folder.filePath("LANGUAGE/Chosen.lng"), languageFile);
        ProgramState state;
        startUp(state, folder.path());
        ScriptedMessageBoxes scripted;
        RecordingLinkOpener links;
        MainWindow window(state, scripted, links);
        state.languageName = QStringLiteral("Chosen");
        loadProgramLanguage(state);
        window.changeLanguage();

        // Real widget boxes, unlike the scripted ones, so Qt's own buttons and their translations
        // are shown.
        WidgetMessageBoxes boxes;
        QStringList shown;
        // Fires once the question's modal loop is running. It reads the button captions without
        // their mnemonic ampersands, checks that the box has an icon, and answers No so question()
        // returns false.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons())
                shown.append(button->text().remove(u'&'));
            QVERIFY(box->iconPixmap().width() > 0);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(boxes.question(nullptr, QStringLiteral("Delete the row?")), false);
        // Sorted, so the platform's order of buttons does not matter.
        shown.sort();
        QCOMPARE(shown, buttons);
        // Back to Qt's English for the tests after this one: there is no English translation to load.
        installQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    }
};

QTEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
