#pragma once

#include "snmpclient/SnmpClient.h"

#include <QObject>

#include <memory>

class QThread;

namespace kalidor {

// Runs one SNMP exchange at a time on a worker thread, so the window keeps painting while the
// agent is waited for; the answer arrives on the window's thread.
class SnmpExchangeRunner : public QObject {
    Q_OBJECT

public:
    explicit SnmpExchangeRunner(std::shared_ptr<SnmpClient> client, QObject* parent = nullptr);
    // Waits for a running exchange (at most its time-out) before the client goes.
    ~SnmpExchangeRunner() override;

    // Starts `request`; false when an exchange still runs.
    bool start(const SnmpRequest& request);
    bool running() const { return m_thread != nullptr; }

signals:
    void answered(const kalidor::SnmpAnswer& answer);

private:
    std::shared_ptr<SnmpClient> m_client;
    QThread* m_thread = nullptr;
};

} // namespace kalidor
