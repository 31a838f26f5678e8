#pragma once

#include "common/MessageText.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kalidor {

// The one way a window talks to the user in a modal box. Every dialog gets an instance handed
// in, so tests can read the messages and answer the questions without a real modal box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // An error box with an OK button.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A warning box with an OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // An information box with an OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A confirmation box with Yes and No; true when the user answered Yes.
    virtual bool question(QWidget* parent, const QString& text) = 0;
    // A warning that asks whether to go on anyway, with Yes and No; true when the user answered Yes.
    virtual bool warningQuestion(QWidget* parent, const QString& text) = 0;
    // A file chooser for a file to read, starting in `folder`, showing the files `filter` names
    // ("CSV files (*.csv)"); the chosen path, or an empty text when the user cancelled.
    virtual QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter) = 0;
    // A file chooser for a file to write, proposing `suggested`; it asks before an existing file is
    // replaced. The chosen path, or an empty text when the user cancelled.
    virtual QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested,
                                     const QString& filter) = 0;
};

// The real boxes, shown with QMessageBox: the program's name as title, an icon that tells an
// error, a warning, a question and a notice apart, and Qt's own buttons in the user's language.
class WidgetMessageBoxes : public MessageBoxes {
public:
    void error(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    bool warningQuestion(QWidget* parent, const QString& text) override;
    QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter) override;
    QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested,
                             const QString& filter) override;
};

} // namespace kalidor
