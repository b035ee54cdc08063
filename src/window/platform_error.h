#pragma once

#include <stdexcept>

// A failure raised by the window layer, shown to the user by the application's
// failure box.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
