#pragma once

#include "widgets/MessageBoxes.h"

#include <QList>
#include <QString>

// Message boxes for tests: every box is recorded instead of shown, and questions are answered
// from a script. A question with no scripted answer is recorded as unexpected and answered No.
class ScriptedMessageBoxes : public kalidor::MessageBoxes {
public:
    enum class Kind { Error, Warning, Information, Question, WarningQuestion, FileChooser };
    struct Shown {
        Kind kind;
        QString text;
    };

    void error(QWidget*, const QString& text) override { shown.append({Kind::Error, text}); }
    void warning(QWidget*, const QString& text) override { shown.append({Kind::Warning, text}); }
    void information(QWidget*, const QString& text) override { shown.append({Kind::Information, text}); }
    bool question(QWidget*, const QString& text) override { return answer(Kind::Question, text); }
    bool warningQuestion(QWidget*, const QString& text) override { return answer(Kind::WarningQuestion, text); }
    QString chooseFileToOpen(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        return chosen(caption);
    }
    QString chooseFileToSave(QWidget*, const QString& caption, const QString& suggested, const QString&) override
    {
        suggestedFiles.append(suggested);
        return chosen(caption);
    }
    QString chosen(const QString& caption)
    {
        shown.append({Kind::FileChooser, caption});
        return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
    }
    bool answer(Kind kind, const QString& text)
    {
        shown.append({kind, text});
        if (answers.isEmpty()) {
            unexpectedQuestions.append(text);
            return false;
        }
        return answers.takeFirst();
    }

    QStringList texts(Kind kind) const
    {
        QStringList result;
        for (const Shown& box : shown) {
            if (box.kind == kind)
                result.append(box.text);
        }
        return result;
    }

    QList<Shown> shown;
    QList<bool> answers; // answers to the coming questions, first one first
    QStringList unexpectedQuestions;
    QStringList chosenFiles;    // what the coming file choosers answer (none left: cancelled)
    QStringList suggestedFiles; // what the save choosers proposed
};
