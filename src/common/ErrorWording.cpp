/*
 * Turns ErrorText values into message templates. A language's list, installed by setErrorTexts, is
 * used where it has a non-blank entry. Otherwise the built-in English table is used. A mutex
 * guards the installed list because files are also read off the window thread.
 */
#include "common/ErrorWording.h"

#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace kalidor {

namespace {

// Ties the English table's length to the enum, so a missing or extra entry fails to compile.
constexpr int Count = int(ErrorText::Count);

// In the order of ErrorText.
constexpr std::array<const char16_t*, Count> English{
    u"Cannot read %1: %2",
    u"no such file",
    u"it is a link to a file that does not exist",
    u"it is a folder",
    u"it is not a regular file",
    u"it is a symbolic link",
    u"it has %1 bytes, more than the %2 a file of this kind may have",
    u"it grew beyond %1 bytes while it was read",
    u"%1: an element has more than %2 attributes; no file of the program has that many",
    u"%1: line %2: the elements are nested more than %3 levels deep; no file of the program is",
    u"%1: line %2, column %3: %4",
    u"%1: the file holds no XML element",
    u"Cannot write %1: %2",
    u"Cannot move %1 aside to %2: %3",
    u"it is a symbolic link, not a folder of the project",
    u"it would have %1 bytes, more than the %2 the program reads back",
    u"it is not a folder",
    u"the folder cannot be created",
    u"it is a symbolic link; only a regular file is replaced",
    u"%1, row %2: %3",
    u"more than %1 enabled CAN frames in the receive and send files together; the device holds no more",
    u"more than %1 enabled SNMP rules; the device holds no more",
    u"the rule is enabled but has no IP address",
    u"the texts of the SNMP rules (community names, users, pass phrases and OIDs) need more than the %1 bytes "
    u"the image has for them",
    u"Nothing to write to %1: the project was not compiled",
    u"The unreadable file is back in its place: %1",
    u"The unreadable file could not be put back; it is kept as %1",
    u"The unreadable settings file is back in its place.",
    u"The unreadable settings file is kept as",
};

// Files are also read away from the windows' thread (the MIB files).
QMutex installedLock;
QStringList installed;

} // namespace

QString englishErrorText(ErrorText text)
{
    const int index = int(text);
    // An index outside the enum gives an empty string, not an out-of-bounds read.
    return index >= 0 && index < Count ? QString::fromUtf16(English[size_t(index)]) : QString();
}

QString errorText(ErrorText text)
{
    {
        // The lock covers only the installed list; the English table is constant, so the fallback
        // runs after the lock is released.
        const QMutexLocker locker(&installedLock);
        // value() gives an empty string past the list's end, so a shorter language list falls back
        // to English for the newer errors.
        const QString own = installed.value(int(text));
        if (!own.trimmed().isEmpty())
            return own;
    }
    return englishErrorText(text);
}

void setErrorTexts(const QStringList& texts)
{
    const QMutexLocker locker(&installedLock);
    // Replaces the whole list at once, so a reader sees either the old list or the new one in
    // full.
    installed = texts;
}

} // namespace kalidor
