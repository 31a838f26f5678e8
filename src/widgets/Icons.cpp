/*
 * Provides the program's icons from the desktop theme, falling back to SVG files in the program's
 * resources.
 */
#include "widgets/Icons.h"

namespace kalidor::Icons {

namespace {

QIcon themed(const char* themeName, const char* ownFile)
{
    // The fallback icon is built on every call; QIcon::fromTheme returns it only when the theme
    // lacks the name.
    return QIcon::fromTheme(QString::fromLatin1(themeName),
                            QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(ownFile))));
}

} // namespace

QIcon program()
{
    // The program's own icon never comes from the theme.
    return QIcon(QStringLiteral(":/icons/kalidor.svg"));
}

QIcon information()
{
    return themed("help-about", "information");
}

QIcon options()
{
    return themed("preferences-system", "options");
}

QIcon close()
{
    return themed("application-exit", "close");
}

QIcon error()
{
    return themed("dialog-error", "error");
}

QIcon warning()
{
    return themed("dialog-warning", "warning");
}

QIcon question()
{
    return themed("dialog-question", "question");
}

} // namespace kalidor::Icons
