/*
 * Opens a JSON resource under a byte limit and turns what goes wrong into log warnings: one here
 * when the root is not an object, or one per problem line that the caller hands over after reading
 * the fields.
 */
#include "shell/resource_document.hpp"

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace carpool {

std::optional<platform::json::Document> readResourceDocument(std::string_view name,
                                                             std::size_t maxBytes,
                                                             std::string_view fallback) {
    platform::json::Document document =
        platform::json::Document::read(platform::resources::pathOf(name), maxBytes);
    if (!document.root().object()) {
        // front() relies on the document holding at least one problem line whenever its root is
        // not an object.
        platform::log::warning(document.problemLines().front() + "; " + std::string(fallback));
        return std::nullopt;
    }
    return document;
}

void warnKeptDefaults(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        platform::log::warning(problem + "; its default is used");
    }
}

}  // namespace carpool
