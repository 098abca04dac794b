#pragma once
// Opening an address in the desktop's own browser. Only web addresses (http,
// https) are handed over, each to xdg-open as its one argument with no shell
// between, so nothing in an address is ever run as a command. A store link
// has no handler on a desktop and is opened as the store's web page instead.
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace Engine {

// An http or https address with a host and nothing that could end or split an
// argument: no spaces, quotes, backslashes or control characters.
bool IsWebAddress(std::string_view url);

// What the desktop opens for `url`: a web address as it is; a store link
// "market://details?id=ID" as storeWebPage followed by ID; empty when there
// is nothing a browser should be given.
std::string WebAddressFor(std::string_view url, std::string_view storeWebPage);

// Starts `program` (found on PATH) with the web address of `url` as its one
// argument and returns at once; the child is reaped in the background.
Status OpenInDesktopBrowser(const std::string& url, const std::string& storeWebPage,
                            const std::string& program = "xdg-open");

}  // namespace Engine
