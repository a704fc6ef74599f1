/*
 * Keeps the current host in one shared, non-owning pointer. Nested Scopes must end in reverse
 * order, as each restores the pointer it found.
 */
#include "morvane/Host.h"

namespace Morvane {

namespace {
Host* installed = nullptr;
}  // namespace

Host::~Host() {
    if (installed == this) installed = nullptr;
}

Host& Host::Get() {
    static Host fallback;
    return installed ? *installed : fallback;
}

void Host::Install(Host* host) {
    installed = host;
}

Host::Scope::Scope(Host& host) : previous_(installed) {
    installed = &host;
}

Host::Scope::~Scope() {
    installed = previous_;
}

}  // namespace Morvane
