#include "maintenance/Connectivity.h"

#include <QNetworkInformation>

namespace Connectivity {

namespace {
Probe &probe()
{
    static Probe p;
    return p;
}
} // namespace

State system()
{
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return State::Unknown;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return State::Unknown;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return State::Offline;
    case QNetworkInformation::Reachability::Unknown:
        return State::Unknown;
    default:
        // Local or site-only networks may still reach the maker through a proxy.
        return State::Online;
    }
}

State current() { return probe() ? probe()() : system(); }

bool mayBeOnline() { return current() != State::Offline; }

void setProbe(Probe p) { probe() = std::move(p); }

} // namespace Connectivity
