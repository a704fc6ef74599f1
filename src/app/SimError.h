#pragma once

#include <stdexcept>
#include <string>

namespace app {

// Bad input to the headless runner (argument, script line, unresolved target). The message is one
// line and names the offending argument or "file:line"; `hexpile sim` prints it and exits with 2.
class SimError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace app
