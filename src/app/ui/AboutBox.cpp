/*
 * Builds the About dialog: a program picture, the software name, a grid of caption and value rows,
 * a link to the maker's home page and an OK button. The captions, the window title and the button
 * text come from the language's text table through applyTexts, once at construction and again on
 * each LanguageChange event. The values are read again from the program state each time the box is
 * shown, so a language loaded since the last showing appears. Clicking the picture or the link
 * opens the same home page through the LinkOpener.
 */
#include "app/ui/AboutBox.h"

#include "app/MakerLinks.h"
#include "lang/TextId.h"
#include "project/ProgramState.h"
#include "project/ProgramVersion.h"
#include "widgets/Icons.h"
#include "widgets/LinkOpener.h"
#include "widgets/PlainText.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace kalidor {

namespace {

// Side of the square program picture in device-independent pixels; the pixmap is rendered at the
// screen's pixel ratio.
constexpr int PictureSize = 96;

// Creates a label holding `text` through plainLabel and gives it the object name `name`, read as
// Latin-1.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = plainLabel(parent, text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// CustomizeWindowHint limits the frame to the hints listed: a title, the system menu and a close
// button. Every label starts empty; loadOnShow or applyTexts fills it later.
AboutBox::AboutBox(const ProgramState& state, LinkOpener& links, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_links(links)
    , Image2(namedLabel("Image2", QString(), this))
    , Label2(namedLabel("Label2", QString(), this))
    , Label9(namedLabel("Label9", QString(), this))
    , Label10(namedLabel("Label10", QString(), this))
    , Label12(namedLabel("Label12", QString(), this))
    , Label7(namedLabel("Label7", QString(), this))
    , Label4(namedLabel("Label4", QString(), this))
    , L_Data_Folder(namedLabel("L_Data_Folder", QString(), this))
{
    setObjectName(QStringLiteral("TFAbout"));
    setWindowIcon(Icons::program());
    setModal(true);

    // Rendering at devicePixelRatio keeps the 96-pixel picture sharp on high-density screens.
    Image2->setPixmap(Icons::program().pixmap(QSize(PictureSize, PictureSize), devicePixelRatio()));
    Image2->setFixedSize(PictureSize, PictureSize);
    Image2->setCursor(Qt::PointingHandCursor);
    // The filter turns a mouse release on the picture into the home-page link; see eventFilter.
    Image2->installEventFilter(this);

    auto* name = namedLabel("Label1", QStringLiteral("Software Kalidor "), this);
    QFont bold = name->font();
    bold.setBold(true);
    // The software name is bold and 1.2 times the default point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);

    auto* facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    // Each row holds the caption's object name, the text entry for the caption, and the value
    // label made in the initializers that stands beside it.
    const std::tuple<const char*, int, QLabel*> rows[] = {
        {"Label6", TextId::AboutSoftwareCode, Label9},
        {"Label3", TextId::AboutVersion, Label10},
        {"Label8", TextId::AboutDocumentCode, Label12},
        {"Label5", TextId::AboutLanguageVersion, Label7},
        {"L_Data_Caption", TextId::AboutDataFolder, L_Data_Folder},
    };
    int row = 0;
    for (const auto& [name, text, value] : rows) {
        QLabel* caption = namedLabel(name, QString(), this);
        // Storing the caption with its entry lets applyTexts translate it again without knowing
        // the rows.
        m_captions.append({caption, text});
        facts->addWidget(caption, row, 0);
        // The row counter advances only after the value is placed, so the five rows land at 0 to
        // 4.
        facts->addWidget(value, row++, 1);
    }
    // Only the value column takes extra width.
    facts->setColumnStretch(1, 1);

    Label4->setTextFormat(Qt::RichText); // the link; its parts are escaped
    // The link leads to the home page for this software code and shows the maker site's host name.
    Label4->setText(linkText(makerHomePage(m_state.softwareCode), makerSite().host()));
    Label4->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label4->setCursor(Qt::PointingHandCursor);
    // The URL that linkActivated carries is not used: makerLinkClicked builds the page again.
    connect(Label4, &QLabel::linkActivated, this, &AboutBox::makerLinkClicked);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("LbButton1"));
    // As the default button, OK is pressed by Enter.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(Label2);
    texts->addLayout(facts);
    texts->addWidget(Label4);
    auto* top = new QHBoxLayout;
    top->addWidget(Image2, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    // SetFixedSize keeps the dialog at its layout's size hint: the user cannot resize it, and it
    // grows when a text gets longer.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The captions are filled at once, so the box has its texts before it is first shown.
    applyTexts();
}

// Only the texts that depend on the language are set here; the values come from loadOnShow.
void AboutBox::applyTexts()
{
    setWindowTitle(m_state.texts.text(TextId::AboutTitle));
    for (const auto& [caption, text] : m_captions)
        caption->setText(m_state.texts.text(text));
    m_ok->setText(m_state.texts.text(TextId::AboutOk));
}

void AboutBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QDialog::changeEvent(event);
}

void AboutBox::showEvent(QShowEvent* event)
{
    // The base class handles the show first, then the values are refreshed.
    QDialog::showEvent(event);
    loadOnShow();
}

void AboutBox::loadOnShow()
{
    // All values are read again from the state on every showing, so they are never older than the
    // last show.
    Label2->setText(m_state.softwareDescription);
    Label9->setText(m_state.softwareCode);
    Label10->setText(ProgramVersion);
    // A fixed text, not taken from the state.
    Label12->setText(QStringLiteral("MN3804"));
    // The version of the language loaded at this moment.
    Label7->setText(m_state.languageVersion);
    L_Data_Folder->setText(m_state.programFolder);
}

void AboutBox::makerLinkClicked()
{
    m_links.open(makerHomePage(m_state.softwareCode));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse release on the picture is consumed, so nothing else handles it; every other
    // event passes through unchanged.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        makerLinkClicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalidor
