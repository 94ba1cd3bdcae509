#pragma once

#include <functional>

// Whether the system reports a network connection. Only a definite
// "disconnected" stops the update check: without a reachability backend the
// answer is unknown and the check is tried (it fails quietly if need be).
namespace Connectivity {

enum class State { Online, Offline, Unknown };
using Probe = std::function<State()>;

State current();
bool mayBeOnline();

// Replaces the system query (tests); an empty probe restores it.
void setProbe(Probe probe);

State system();

} // namespace Connectivity
