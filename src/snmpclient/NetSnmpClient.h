#pragma once

#include "snmpclient/SnmpClient.h"

namespace kalidor {

// The SNMP exchanges through net-snmp's single-session API, one session per exchange. net-snmp
// reads no snmp.conf and keeps no persistent state for the program: a rule is tried with what it
// says, and nothing else. Its messages never reach standard error (pass phrases included).
class NetSnmpClient : public SnmpClient {
public:
    NetSnmpClient();
    SnmpAnswer exchange(const SnmpRequest& request) override;
};

} // namespace kalidor
