// ICMP echo where this build has no implementation yet (a Windows echo would use IcmpSendEcho):
// every send fails with a message that says so, and nothing else breaks.
#include "deviceupdate/IcmpEcho.h"

namespace kalidor {

namespace {

class UnsupportedEcho : public IcmpEcho {
public:
    Status send(const QString&, const QByteArray&, int) override
    {
        return Status::failure(QStringLiteral("ICMP echo is not available in this build of Kalidor"));
    }
};

} // namespace

std::unique_ptr<IcmpEcho> makeEcho(EchoMethod)
{
    return nullptr;
}

std::unique_ptr<IcmpEcho> makeSystemEcho()
{
    return std::make_unique<UnsupportedEcho>();
}

} // namespace kalidor
