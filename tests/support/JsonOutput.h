#pragma once

#include "ProcessRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The JSON object a program printed. A JSON parser reads it; output that is not one JSON object,
// or that carries a raw control character (other than the line feeds between its lines), fails
// the test that asked, naming what was printed.
inline QJsonObject parsedJson(const ProcessRun& run)
{
    for (const QChar c : run.out) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\n') || (code >= 0x7F && code <= 0x9F)) {
            [&] {
                QFAIL(qPrintable(
                    QStringLiteral("a raw control character U+%1 in\n").arg(int(code), 4, 16, QLatin1Char('0')) +
                    run.out));
            }();
            return {};
        }
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.outBytes, &error);
    [&] {
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(),
                 qPrintable(error.errorString() + u'\n' + run.out + run.err));
    }();
    return document.object();
}
