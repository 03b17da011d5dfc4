#pragma once
// Opening a web page in the system browser. Only http and https URLs are opened, and
// never through a shell.

#include <string_view>

namespace platform {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the browser was asked to open the URL; anything but a well-formed http or
    // https URL is refused with a warning.
    virtual bool open(std::string_view url) = 0;
};

// An absolute http:// or https:// URL with a host, no spaces and no control characters.
bool isWebUrl(std::string_view url);

}  // namespace platform
