#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// The words of the errors the lower layers give (reading and saving files, reading XML, loading a
// project for the image), so that they reach the user in the program's language. A text holds
// %1, %2 ... where the error names a file, a row or a number. Language files address each one as
// entry TextId::ErrorTextsFirst + its position, so a new error goes at the end, before Count.
enum class ErrorText {
    CannotRead, // file, reason
    NoSuchFile,
    LinkToNothing,
    IsFolder,
    NotRegularFile,
    IsSymbolicLink,
    TooLarge,             // size, largest size
    GrewBeyond,           // largest size
    XmlTooManyAttributes, // file, most attributes
    XmlTooDeep,           // file, line, deepest level
    XmlError,             // file, line, column, the reader's reason
    XmlEmpty,             // file
    CannotWrite,          // file, reason
    CannotMoveAside,      // file, new name, reason
    NotAProjectFolder,
    WouldBeTooLarge, // size, largest size
    NotAFolder,
    FolderNotCreated,
    SymbolicLinkNotReplaced,
    RowError,         // file, row, what is wrong
    TooManyCanFrames, // most frames
    TooManySnmpRules, // most rules
    RuleWithoutAddress,
    TextRoomExceeded,      // bytes
    NotCompiled,           // file
    UnreadableBackInPlace, // file
    UnreadableKeptAs,      // file
    SettingsBackInPlace,
    SettingsKeptAs, // a line break and the file follow
    Count
};

// The built-in English text of `text`.
QString englishErrorText(ErrorText text);

// `text` in the language installed by setErrorTexts: English until a language is installed.
QString errorText(ErrorText text);

// Installs the texts of a language, in the order of ErrorText. An entry missing or left blank
// keeps the English one, so that no error is ever shown empty. Safe while other threads read.
void setErrorTexts(const QStringList& texts);

} // namespace kalidor
