#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <stdexcept>

// Small file helpers for tests that lay out a program or project folder.
namespace testfiles {

// Writes a fixture file. A fixture that cannot be written stops the test at once: Qt Test catches
// the exception and reports it as the test's failure, instead of letting the test go on without it.
inline void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

// Reads a file the test expects to be there; one that cannot be read stops the test, like write.
inline QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the test file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    return file.readAll();
}

} // namespace testfiles
