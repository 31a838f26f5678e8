#pragma once

#include "common/Result.h"

#include <QString>

namespace kalidor {

struct ProgramState;
struct XmlElement;

// Kalidor.xml, beside the executable: the last project, the last device address, the language
// and the four option flags, carried from one run to the next.
//
// <Conf_Settings>
//   <lastproj><projectname/></lastproj> <lastipadd><ipaddress/></lastipadd> <lastlang><language/></lastlang>
//   <lastinternet><enable_internet/><enable_update/><enable_jump_field_tables/><doubleClickAutoSize/></lastinternet>
//   <snmp><engineid>80001F88804A...</engineid></snmp>   (once made; older files have none)
// </Conf_Settings>

// Reads the settings file into `state`. Every value is looked up on its own: a missing group or
// element, or one that holds more than text, gives that value's default. A flag is set only by the
// exact text "1". A missing file gives every default. So does a file that cannot be read or parsed:
// it is renamed aside, so that saving the defaults at close loses nothing, and the returned
// notice (empty otherwise) says so for the user.
QString readSettingsFile(ProgramState& state, const QString& path);

// The values of a parsed settings file (its root element) into `state`, as readSettingsFile takes
// them.
void applySettings(ProgramState& state, const XmlElement& root);

// The bytes of the settings file for `state`, elements in their fixed order.
QByteArray settingsFileContent(const ProgramState& state);

// Writes the settings file from the program state, replacing the old one only once the new one
// is complete. An unreadable file kept aside at the start is put back when the save fails.
Status saveSettings(ProgramState& state);

// The program's SNMP engine ID: the one of the settings, or a new one, saved in the settings file
// at once (a receiver set up for it must find it again at the next run). Fails when it cannot be kept.
Result<QByteArray> keptSnmpEngineId(ProgramState& state);

} // namespace kalidor
