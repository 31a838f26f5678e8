/*
 * Builds the white band across the top of a window: a large bold grey software-code label, a bold
 * description label that takes the spare width, and a corner row at the right for added widgets.
 * Both labels are plain-text labels, so descriptions from language files show literally. The
 * constructor creates every layout, so setDescription and addCornerWidget may be called any time
 * after it.
 */
#include "widgets/TitlePanel.h"
#include "widgets/PlainText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kalidor {

TitlePanel::TitlePanel(const QString& softwareCode, QWidget* parent)
    : QFrame(parent)
    , m_code(plainLabel(this, softwareCode))
    , m_description(plainLabel(this))
{
    setObjectName(QStringLiteral("P_Title"));
    // Without auto-fill the frame would not paint its palette's Window colour, and the white would
    // not show.
    setAutoFillBackground(true);
    QPalette panelPalette = palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    setPalette(panelPalette);
    setFrameShape(QFrame::NoFrame);

    m_code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont codeFont = m_code->font();
    // Scales whatever size the font already has, e.g. a 9 pt font becomes 11.7 pt.
    codeFont.setPointSizeF(codeFont.pointSizeF() * 1.3);
    codeFont.setBold(true);
    m_code->setFont(codeFont);
    QPalette codePalette = m_code->palette();
    codePalette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    m_code->setPalette(codePalette);

    m_description->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont descriptionFont = m_description->font();
    descriptionFont.setBold(true);
    m_description->setFont(descriptionFont);

    // One line: the device's code, then what the window is for.
    auto* texts = new QHBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(m_code, 0, Qt::AlignVCenter);
    // Stretch 1 gives the description the free width while the code keeps only the width it needs.
    texts->addWidget(m_description, 1, Qt::AlignVCenter);
    m_corner = new QHBoxLayout;
    m_corner->setSpacing(4);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    // Stretch 1 on the texts pushes the corner row to the right end of the panel.
    layout->addLayout(texts, 1);
    layout->addLayout(m_corner);
    layout->setAlignment(m_corner, Qt::AlignVCenter | Qt::AlignRight);
}

void TitlePanel::addCornerWidget(QWidget* widget)
{
    m_corner->addWidget(widget);
}

void TitlePanel::setDescription(const QString& text)
{
    // Shown literally, since the label was made with Qt::PlainText.
    m_description->setText(text);
}

QString TitlePanel::description() const
{
    return m_description->text();
}

} // namespace kalidor
