#pragma once

#include <QString>

namespace kalidor {

// What the substitute updater found in a job file: the transfer it would make, or why it cannot.
struct JobReport {
    bool ok = false;
    QString text; // one line per finding, ready to print
};

// Reads and checks the job file at `path`: every element of the job present, a dotted IPv4 device
// address, each operation's file present, a configuration image of 96256 bytes whose general block
// checksum holds and whose section addresses are the device's.
JobReport checkJobFile(const QString& path);

} // namespace kalidor
