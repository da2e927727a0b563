// Telling a location on the network from a local file.
#pragma once

#include <string_view>

// Whether `location` is a URL with a scheme other than "file": a scheme is a letter,
// then letters, digits, "+", "-" or ".", then ":". One letter alone is a drive, not a
// scheme. Such locations are never read unless a client allows the network.
bool ZELIsNetworkLocation(std::string_view location);
