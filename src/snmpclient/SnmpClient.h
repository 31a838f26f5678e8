#pragma once

#include "snmpclient/SnmpRequest.h"

namespace kalidor {

// Makes one SNMP exchange and waits for its end (at most the request's time-out and retries).
// Called on a worker thread by the windows, so it must not touch any window.
class SnmpClient {
public:
    virtual ~SnmpClient() = default;
    virtual SnmpAnswer exchange(const SnmpRequest& request) = 0;
};

} // namespace kalidor
