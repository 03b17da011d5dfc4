/*
 * Decides from the text of a URL alone whether it may be opened; nothing is looked up or
 * contacted.
 */
#include "platform/device/common/url_opener.hpp"

#include <cctype>
#include <string>

namespace platform {

bool isWebUrl(std::string_view url) {
    if (url.size() > 4096) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    std::string lower;
    for (unsigned char c : url.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(c)));
    std::size_t rest = 0;
    if (lower.starts_with("https://")) {
        rest = 8;
    } else if (lower.starts_with("http://")) {
        rest = 7;
    } else {
        return false;
    }
    // The host is what comes before the first '/', '?' or '#'; it must not be empty.
    std::string_view after = url.substr(rest);
    std::size_t end = after.find_first_of("/?#");
    std::string_view authority = after.substr(0, end);
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

}  // namespace platform
