#pragma once
// The addresses of the pages outside the game (publisher, social network, micro-blog, store) are
// settings of the content package: the symbol "LinkSettings" holds one text field per link,
// named after it, whose text is the address. They are opened only through navigateToURL, which
// refuses anything but an absolute http(s) address.

#include <string>

namespace screens {

inline constexpr const char* kLinkSettingsSymbol = "LinkSettings";
inline constexpr const char* kPublisherLink = "publisher";
inline constexpr const char* kSocialLink = "social";
inline constexpr const char* kMicroBlogLink = "microBlog";
inline constexpr const char* kStoreLink = "store";

// The address set for a link, or "" when the package has none (navigateToURL refuses it).
std::string linkAddress(const std::string& link);

}  // namespace screens
