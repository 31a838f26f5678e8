/*
 * Shows the program's modal boxes and file choosers through Qt's standard dialogs. Every box kind
 * goes through showBox, which differs only in icon, buttons and default button, and returns the
 * standard button the user pressed; the two questions turn that into a bool. The file choosers
 * hand straight to QFileDialog's static functions, which return an empty text on cancel.
 */
#include "widgets/MessageBoxes.h"

#include "common/MessageText.h"
#include "widgets/Icons.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace kalidor {

namespace {

int showBox(QWidget* parent, const QIcon& icon, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton)
{
    // The title is the application's display name for every box; the text is set afterwards in
    // rich-text form.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), QString(), buttons, parent);
    box.setTextFormat(Qt::RichText);
    box.setText(messageBoxHtml(text));
    box.setDefaultButton(defaultButton);
    // Drawn from SVG at the screen's scale, so the icon stays sharp; the buttons carry their text
    // alone, without the style's small bitmaps.
    constexpr int IconSize = 48;
    // Passing the box's device pixel ratio makes the pixmap match the screen's scale, e.g. 96×96
    // device pixels on a 2× screen.
    box.setIconPixmap(icon.pixmap(QSize(IconSize, IconSize), box.devicePixelRatio()));
    // Clearing each button's icon drops the style's bitmaps so only the translated text remains.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // exec blocks until the box closes and returns the pressed QMessageBox::StandardButton as an
    // int.
    return box.exec();
}

} // namespace

void WidgetMessageBoxes::error(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::error(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::warning(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::warning(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetMessageBoxes::information(QWidget* parent, const QString& text)
{
    showBox(parent, Icons::information(), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetMessageBoxes::question(QWidget* parent, const QString& text)
{
    // No is the default button: a stray Enter must not confirm a discard or a deletion.
    return showBox(parent, Icons::question(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool WidgetMessageBoxes::warningQuestion(QWidget* parent, const QString& text)
{
    // Same Yes/No buttons and No default as question; only the warning icon differs.
    return showBox(parent, Icons::warning(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

QString WidgetMessageBoxes::chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString WidgetMessageBoxes::chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested,
                                             const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

} // namespace kalidor
