#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QDir>

// MIB files for the tests of the MIB loading.
namespace mibfiles {

// Modules CHAIN0-MIB .. CHAIN<length-1>-MIB in `folder`, each importing the next; the last one
// imports nothing. Object chain<i> is { chain<i+1> 1 }, the last one 1.3.6.1.4.1.9999.2.
inline void writeImportChain(const QDir& folder, int length)
{
    for (int i = 0; i < length; ++i) {
        const QByteArray self = QByteArray::number(i);
        const QByteArray next = QByteArray::number(i + 1);
        QByteArray text = "CHAIN" + self + "-MIB DEFINITIONS ::= BEGIN\n";
        if (i + 1 < length)
            text += "IMPORTS chain" + next + " FROM CHAIN" + next + "-MIB;\nchain" + self +
                    " OBJECT IDENTIFIER ::= { chain" + next + " 1 }\n";
        else
            text += "chain" + self + " OBJECT IDENTIFIER ::= { iso 3 6 1 4 1 9999 2 }\n";
        testfiles::write(folder.filePath(QStringLiteral("CHAIN%1-MIB.txt").arg(i)), text + "END\n");
    }
}

} // namespace mibfiles
