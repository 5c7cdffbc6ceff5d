#pragma once
// The one exception of the engine: thrown while loading content, caught by the loader and turned into a
// refused load with a clear message (file, object path, field). Never thrown through the frame loop.

#include <stdexcept>
#include <string>

namespace ls {

/// A content file that cannot be loaded as it stands. `what()` is the whole message.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ls
