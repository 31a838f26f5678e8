/*
 * Runs each exchange on a fresh QThread. The answer goes through a shared slot held by both the
 * thread and the finished handler, and m_thread being set marks an exchange as running.
 */
#include "snmp/ui/SnmpExchangeRunner.h"

#include <QThread>

namespace kalidor {

SnmpExchangeRunner::SnmpExchangeRunner(std::shared_ptr<SnmpClient> client, QObject* parent)
    : QObject(parent)
    , m_client(std::move(client))
{}

SnmpExchangeRunner::~SnmpExchangeRunner()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool SnmpExchangeRunner::start(const SnmpRequest& request)
{
    if (m_thread)
        return false;
    auto answer = std::make_shared<SnmpAnswer>();
    m_thread = QThread::create([client = m_client, request, answer] { *answer = client->exchange(request); });
    // The handler runs on this object's thread, since the finished signal comes from the worker
    // thread. m_thread is cleared before the emit, so a slot of answered may start the next
    // exchange at once.
    connect(m_thread, &QThread::finished, this, [this, answer] {
        m_thread->deleteLater();
        m_thread = nullptr;
        emit answered(*answer);
    });
    m_thread->start();
    return true;
}

} // namespace kalidor
